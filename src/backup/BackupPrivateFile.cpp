/*
 * Writes a new file through two layers: the QIODevice base passes each write to writeData, which
 * hands it to the device from BackupDisk::writeThrough, or to file_ where there is none. A refused
 * write is remembered in refused_, and checkWritten turns that or an error of file_ into an
 * exception.
 */
#include "backup/BackupPrivateFile.h"

#include "backup/AppBackupError.h"
#include "backup/BackupDisk.h"

BackupPrivateFile::BackupPrivateFile(const QString& path)
    : file_(path)
{
    if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        through_ = BackupDisk::writeThrough(file_);
        // This device opens only after file_ did, so isOpen() answers for both.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
}

BackupPrivateFile::~BackupPrivateFile() = default;

qint64 BackupPrivateFile::readData(char*, qint64)
{
    return -1;
}

qint64 BackupPrivateFile::writeData(const char* data, qint64 length)
{
    for (qint64 done = 0; done < length;) {
        const qint64 written = target().write(data + done, length - done);
        if (written <= 0) {
            refused_ = true;
            return -1;
        }
        done += written;
    }
    return length;
}

void BackupPrivateFile::checkWritten() const
{
    const QFileDevice::FileError error = file_.error();
    if (!refused_ && error == QFileDevice::NoError) {
        return;
    }
    // A refusal without an error of file_ counts as a full disk.
    if (error == QFileDevice::ResourceError || error == QFileDevice::NoError) {
        throw AppBackupError(AppBackupError::Case::NoSpace);
    }
    throw AppBackupError(AppBackupError::Case::FolderUnwritable);
}

void BackupPrivateFile::finish()
{
    if (!isOpen()) {
        throw AppBackupError(AppBackupError::Case::FolderUnwritable);
    }
    close();
    through_.reset();
    file_.close();
    checkWritten();
}
