#include "backup/BackupPrivateFile.h"

#include "backup/AppBackupError.h"

BackupPrivateFile::BackupPrivateFile(const QString& path)
    : file_(path)
{
    file_.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void BackupPrivateFile::checkWritten() const
{
    if (file_.error() == QFileDevice::ResourceError) {
        throw AppBackupError(AppBackupError::Case::NoSpace);
    }
    if (file_.error() != QFileDevice::NoError) {
        throw AppBackupError(AppBackupError::Case::FolderUnwritable);
    }
}

void BackupPrivateFile::close()
{
    if (!file_.isOpen()) {
        throw AppBackupError(AppBackupError::Case::FolderUnwritable);
    }
    file_.close();
    checkWritten();
}
