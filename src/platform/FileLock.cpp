#include "platform/FileLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

bool namesTheFile(const QByteArray& path, int descriptor)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

FileLock::FileLock(QString path)
    : path_(std::move(path))
{
}

FileLock::~FileLock()
{
    unlock();
}

// flock, not fcntl: its lock belongs to this open file alone, so closing some
// other descriptor of the same file in the process cannot drop it, and a
// second FileLock in the same process is refused as another process would be.
FileLock::Result FileLock::tryLock()
{
    if (isLocked()) {
        return Result::Taken;
    }
    const QByteArray path = QFile::encodeName(path_);
    for (;;) {
        const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0) {
            return Result::Unavailable;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            return error == EWOULDBLOCK ? Result::Held : Result::Unavailable;
        }
        if (namesTheFile(path, descriptor)) {
            descriptor_ = descriptor;
            return Result::Taken;
        }
        // The holder let go and removed the file after it was opened here: a
        // lock on a removed file keeps nobody out, so the name is tried again.
        ::close(descriptor);
    }
}

void FileLock::unlock()
{
    if (descriptor_ >= 0) {
        // Removed while still held, so whoever opened it meanwhile sees it gone.
        ::unlink(QFile::encodeName(path_).constData());
        ::close(descriptor_);
        descriptor_ = -1;
    }
}
