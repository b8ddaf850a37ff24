#pragma once

#include <QList>
#include <QString>
#include <memory>

class QTemporaryDir;

// The photo and media files of a restore, written first into a staging folder
// beside the live folders in Documents, so a full disk or a damaged entry
// changes nothing. apply() then swaps them in (replace: whole folders; merge:
// file by file, the files they replace kept aside) and undo() puts everything
// back when the database transaction around it fails; finish() drops what was
// kept aside.
class BackupPhotoStaging {
public:
    BackupPhotoStaging();
    ~BackupPhotoStaging();
    BackupPhotoStaging(const BackupPhotoStaging&) = delete;
    BackupPhotoStaging& operator=(const BackupPhotoStaging&) = delete;

    // Where the file for `relative` inside the Documents folder `folder` is
    // staged; its parent folders exist. Throws when they cannot be made.
    QString stagingPathFor(const QString& folder, const QString& relative);
    // Counts a file that could not be restored (unreadable or unsafe).
    void skip() { ++skipped_; }
    int skipped() const { return skipped_; }

    void apply(bool replace);
    void undo();
    void finish();

private:
    struct Move {
        QString from;
        QString to;
    };

    void applyReplace();
    void applyMerge();
    void moveFile(const QString& from, const QString& to);
    bool landsInside(const QString& folderPath, const QString& relative) const;

    std::unique_ptr<QTemporaryDir> staging_;
    std::unique_ptr<QTemporaryDir> aside_;
    QList<Move> done_;
    int skipped_ = 0;
};
