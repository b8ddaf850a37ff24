#pragma once

#include <QFile>
#include <QIODevice>
#include <QString>
#include <memory>

// A new owner-only (0600) file that a backup writes into its work folder (an
// export's data file and sheets, a restore's staged data file and photos).
// Opening never follows or reuses what is already at the path, so a link
// there cannot carry the bytes elsewhere. Writes are checked by their byte
// count, unbuffered: a write the disk takes only in part is retried for the
// rest, and a write it takes nothing of refuses the file.
class BackupPrivateFile final : public QIODevice {
public:
    // Opens the file; isOpen() tells whether that worked.
    explicit BackupPrivateFile(const QString& path);
    ~BackupPrivateFile() override;

    // Throws AppBackupError::NoSpace when the disk was full (it said so, or
    // took a write in part without another reason), FolderUnwritable for any
    // other refusal; nothing when every write was taken.
    void checkWritten() const;
    // Closes, then checks as above; also when the file never opened.
    void finish();

protected:
    qint64 readData(char* data, qint64 maxLength) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    QIODevice& target() { return through_ ? *through_ : static_cast<QIODevice&>(file_); }

    QFile file_;
    std::unique_ptr<QIODevice> through_;
    bool refused_ = false;
};
