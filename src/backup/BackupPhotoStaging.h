#pragma once

#include <QString>
#include <QStringList>

class BackupPackage;
struct BackupRestoreJournal;
struct ZipEntryInfo;

// The photo and media folders a restore brings in, first built whole in a
// staging folder beside the live folders in Documents, so a full disk or a
// damaged entry changes nothing local. A merge starts the staged folders from
// the live ones (hard links, so it costs no room) and lays the package's files
// over them; a replace stages the package's files alone. swap() then puts the
// old folders aside and the staged ones in their place, folder by folder, a
// rename each; what is left of a restore is undone or finished from its
// journal (putBack, removeWorkFolders).
class BackupPhotoStaging {
public:
    // Makes the work folders of the restore `id`. Throws AppBackupError.
    BackupPhotoStaging(const QString& id, bool replace);
    // Removes the work folders unless the journal has taken them over.
    ~BackupPhotoStaging();
    BackupPhotoStaging(const BackupPhotoStaging&) = delete;
    BackupPhotoStaging& operator=(const BackupPhotoStaging&) = delete;

    // Where the package's data file is copied to.
    QString dataPath() const;
    // Stages the package's photo entries (and in a merge the live files).
    // Throws AppBackupError for a damaged entry or a disk that refuses them.
    void stage(BackupPackage& package);
    // Entries whose names could not be used here: names no file may have or
    // that read as no text, links, entries that collide with another or would
    // pass through a local link.
    int skipped() const { return skipped_; }
    // Photos left out for what they hold: no picture this program reads (a
    // HEIC photo aside), or larger than a photo folder takes.
    int notPictures() const { return notPictures_; }
    // The journal of this restore, naming its work and the folders it swaps.
    BackupRestoreJournal journal() const;
    // From here on the journal answers for the work folders.
    void handOver() { handedOver_ = true; }

    // Exchanges the folders. Throws AppBackupError when a rename fails.
    void swap();

    // Brings back every folder the restore of `journal` put aside.
    static void putBack(const BackupRestoreJournal& journal);
    static void removeWorkFolders(const BackupRestoreJournal& journal);

private:
    void mirrorLive(const QString& folder);
    // The folders the restore swaps.
    void chooseFolders();
    // Writes the entry, or the bytes already read of it.
    bool stageEntry(BackupPackage& package, const ZipEntryInfo& entry, const QString& folder,
                    const QString& relative, const QByteArray* bytes);
    QString stagingPath() const;

    QString id_;
    bool replace_;
    QStringList swapped_;
    QStringList existed_;
    int skipped_ = 0;
    int notPictures_ = 0;
    bool handedOver_ = false;
};
