#pragma once

#include "spreadsheet/ZipEntryInfo.h"

#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class ZipFileSource;

// A package file opened for reading: its entries listed from the archive's
// directory (names normalised), and single entries read or streamed on demand.
// Nothing is inflated until it is asked for, and nothing large is held.
class BackupPackage {
public:
    // The manifest is a few hundred bytes; anything much larger is no manifest.
    static constexpr qint64 kMaxManifestBytes = 64 * 1024;

    // Throws the file's read error; AppBackupError::NotZip when the file is no
    // zip archive, CutShort when its directory is missing or damaged (a file
    // cut short is readable only through its local headers, which would give
    // part of it as if it were whole).
    explicit BackupPackage(const QString& path);
    ~BackupPackage();

    const QList<ZipEntryInfo>& entries() const { return entries_; }
    // The entry of that name, else one whose name ends in "/" + name.
    std::optional<ZipEntryInfo> find(const QString& name) const;
    // The entries under "photos/" beside the manifest, named from there on:
    // at the top, or inside the one extra folder a re-packing tool put
    // everything in.
    QList<ZipEntryInfo> photoEntries() const;
    // Entries left out before any is looked at: names that read as no text,
    // and photos whose name an earlier entry already took.
    int unusableEntries() const { return unusable_; }
    // The manifest, checked: throws AppBackupError (invalid package, a package
    // zipped inside another, a password or a compression method that cannot be
    // read, too new, damaged or oversized manifest, fewer photo entries than it
    // lists).
    QJsonObject manifest();
    // Writes the data file to `target`, a new private file. Throws
    // AppBackupError: InvalidPackage without one, EntryTooLarge, DamagedEntry,
    // FolderUnwritable or NoSpace when it cannot be written.
    void extractData(const QString& target);
    // What a restore inflates: the manifest, the data file and the photos
    // whose size lets them in.
    qint64 declaredTotal() const;
    // The data file's declared size; 0 without one.
    qint64 dataSize() const;
    // False for a damaged entry; a failing device is the caller's to notice.
    bool copy(const ZipEntryInfo& entry, QIODevice& out);
    // The first `length` bytes of the entry (fewer when it is shorter or
    // damaged), inflating no more than it takes.
    QByteArray head(const ZipEntryInfo& entry, qsizetype length);

private:
    static void checkVersion(const QJsonObject& manifest, const QString& entryName);
    static void checkCounts(const QJsonObject& manifest, const QString& entryName);
    void checkPhotoCount(const QJsonObject& manifest) const;
    void checkDecodable(const ZipEntryInfo& manifest) const;
    // Beside the manifest, else anywhere.
    std::optional<ZipEntryInfo> dataEntry() const;

    QFile file_;
    std::unique_ptr<ZipFileSource> source_;
    QList<ZipEntryInfo> entries_;
    // The folder the manifest sits in, with its "/"; empty at the top.
    QString root_;
    int unusable_ = 0;
};
