#include "NoFileLocks.h"

#include <atomic>
#include <cerrno>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic_bool simulated{false};

} // namespace

void NoFileLocks::simulate()
{
    simulated = true;
}

// Stands in for the C library's call in this test program, for the program's
// code and Qt's alike; it is the same system call unless simulating.
extern "C" int flock(int descriptor, int operation) noexcept
{
    if (simulated) {
        errno = ENOLCK;
        return -1;
    }
    return int(::syscall(SYS_flock, descriptor, operation));
}
