#pragma once

#include <QFile>
#include <QString>

// A new owner-only (0600) file that a restore writes into its staging folder.
// Opening never follows or reuses what is already at the path, so a link
// there cannot carry the bytes elsewhere.
class BackupPrivateFile {
public:
    // Opens the file; isOpen() tells whether that worked.
    explicit BackupPrivateFile(const QString& path);

    bool isOpen() const { return file_.isOpen(); }
    QIODevice& device() { return file_; }
    // Throws AppBackupError::NoSpace or FolderUnwritable when a write failed.
    void checkWritten() const;
    // Closes, then checks as above; also when the file never opened.
    void close();

private:
    QFile file_;
};
