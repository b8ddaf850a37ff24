/*
 * Replaces the C library's connect() and socket() so that tests can make local sockets slow or
 * unavailable. Each replacement checks its own flag and otherwise makes the plain system call.
 * Nothing here clears the flags, so a simulation lasts as long as the process.
 */
#include "LocalSocketFaults.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

std::atomic_bool slowConnect{false};
std::atomic_bool noSockets{false};
constexpr useconds_t slowConnectUs = 300 * 1000;

bool namesInstanceSocket(const sockaddr* address, socklen_t length)
{
    if (!address || address->sa_family != AF_UNIX || length <= offsetof(sockaddr_un, sun_path)) {
        return false;
    }
    const auto* local = reinterpret_cast<const sockaddr_un*>(address);
    // The length comes from the caller because a socket path need not end in a null byte, and an
    // abstract name begins with one.
    const std::string_view path(local->sun_path, length - offsetof(sockaddr_un, sun_path));
    return path.find("kivora-instance") != std::string_view::npos;
}

} // namespace

void LocalSocketFaults::simulateSlowConnect()
{
    slowConnect = true;
}

void LocalSocketFaults::simulateNoSockets()
{
    noSockets = true;
}

// These stand in for the C library's calls in this test program, for the
// program's code and Qt's alike; they are the same system calls unless
// simulating.
extern "C" int connect(int descriptor, const sockaddr* address, socklen_t length)
{
    if (slowConnect && namesInstanceSocket(address, length)) {
        ::usleep(slowConnectUs);
        // Set after the sleep, which may itself change errno.
        errno = EAGAIN;
        return -1;
    }
    // Goes straight to the kernel, as calling connect() here would call this function again.
    return int(::syscall(SYS_connect, descriptor, address, length));
}

extern "C" int socket(int domain, int type, int protocol) noexcept
{
    if (noSockets && domain == AF_UNIX) {
        errno = EACCES;
        return -1;
    }
    return int(::syscall(SYS_socket, domain, type, protocol));
}
