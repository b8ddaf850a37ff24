/*
 * Opens a zip archive, reduces its directory to a list of unique normalised names and finds the
 * folder the manifest sits in, root_, from which the photos and the data file are then looked up.
 * manifest() is the gate a restore passes first: it refuses what cannot be decoded, then checks
 * the format, version, counts and photos in that order. Content is inflated through copy(), into
 * memory for the manifest, into a private file for the data, and into a device that stops early
 * for head().
 */
#include "backup/BackupPackage.h"

#include "backup/AppBackupError.h"
#include "backup/BackupFormat.h"
#include "backup/BackupPrivateFile.h"
#include "spreadsheet/ZipBytes.h"
#include "spreadsheet/ZipEntryCopy.h"
#include "spreadsheet/ZipFileSource.h"
#include "spreadsheet/ZipReader.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>
#include <algorithm>

namespace {

bool startsWithLocalHeader(ZipSource& source)
{
    // Tells a zip that lost its directory from a file that never was one. A file under four bytes
    // counts as the latter.
    const QByteArray head = source.bytes(0, 4);
    return head.size() == 4 && ZipBytes::read32(head, 0) == ZipBytes::kLocalSignature;
}

// Keeps the first bytes written to it and refuses the rest, so a copy into it
// stops once they are there.
class HeadDevice final : public QIODevice {
public:
    explicit HeadDevice(qsizetype length)
        : length_(length)
    {
        // Unbuffered, so that each write reaches writeData() at once and its refusal is seen by
        // the writer.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    const QByteArray& bytes() const { return bytes_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        // With a length of 16, a first write of 10 bytes is accepted; of a second 10 the first 6
        // are kept and -1 is returned. Reaching the length exactly also returns -1.
        bytes_.append(data, std::min(length, qint64(length_ - bytes_.size())));
        return bytes_.size() < length_ ? length : -1;
    }

private:
    qsizetype length_;
    QByteArray bytes_;
};

QString photosFolderOf(const QString& root)
{
    return root + QStringLiteral("photos/");
}

// A backup compressed once more as a whole (a Mac's 压缩, a tool that zips
// what it sends) holds the package as a .zip beside, at most, the Mac's
// "._" notes on it.
std::optional<QString> innerPackage(const QList<ZipEntryInfo>& entries)
{
    for (const ZipEntryInfo& entry : entries) {
        // Judged by the last part of the path, so a zip inside a folder is found too. The note
        // "._a.zip" ends in .zip as well and has to be passed over by its prefix.
        const QString name = entry.path.section(QLatin1Char('/'), -1);
        if (name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) &&
            !name.startsWith(QLatin1String("._"))) {
            return name;
        }
    }
    return std::nullopt;
}

} // namespace

BackupPackage::BackupPackage(const QString& path)
    : file_(path)
{
    if (!file_.open(QIODevice::ReadOnly)) {
        throw KivoraError(file_.errorString());
    }
    source_ = std::make_unique<ZipFileSource>(file_);
    const ZipReader::CentralDirectory directory = ZipReader::centralDirectory(*source_);
    // Fewer entries than the directory declares, say 9 of 10, refuses the whole file rather than
    // restoring part of it.
    if (directory.entries.isEmpty() || directory.entries.size() < directory.declaredCount) {
        throw AppBackupError(startsWithLocalHeader(*source_) ? AppBackupError::Case::CutShort
                                                             : AppBackupError::Case::NotZip);
    }
    QSet<QString> seen;
    QStringList repeated;
    for (ZipEntryInfo entry : directory.entries) {
        if (entry.path.isEmpty()) {
            ++unusable_;
            continue;
        }
        // A name that gives no normalised form is dropped without being counted in unusable_.
        const std::optional<QString> name = BackupFormat::normalizedEntryName(entry.path);
        // The first entry of a name wins. Later ones are only noted here, because whether they are
        // photos is not known until root_ is set.
        if (name && seen.contains(*name)) {
            repeated.append(*name);
        } else if (name) {
            seen.insert(*name);
            entry.path = *name;
            entries_.append(entry);
        }
    }
    if (entries_.isEmpty()) {
        throw AppBackupError(AppBackupError::Case::InvalidPackage);
    }
    // A missing manifest is no error yet: root_ stays empty and manifest() reports it.
    if (const std::optional<ZipEntryInfo> manifest = find(BackupFormat::manifestName)) {
        // The found path ends in the manifest's name, so cutting that off leaves the folder with
        // its slash, or nothing at the top.
        root_ = manifest->path.chopped(BackupFormat::manifestName.size());
    }
    const QString photos = photosFolderOf(root_);
    // Repeats outside the photos folder, such as a second data file, are left out of the count.
    unusable_ += int(std::count_if(repeated.begin(), repeated.end(),
                                   [&](const QString& name) { return name.startsWith(photos); }));
}

QList<ZipEntryInfo> BackupPackage::photoEntries() const
{
    const QString photos = photosFolderOf(root_);
    QList<ZipEntryInfo> found;
    for (const ZipEntryInfo& entry : entries_) {
        if (entry.path.startsWith(photos)) {
            found.append(entry);
            // With root_ "Kivora/", the entry "Kivora/photos/a.jpg" is returned as "photos/a.jpg",
            // the form the photo rules in BackupFormat are given. The list in entries_ keeps the
            // full path.
            found.last().path = entry.path.mid(root_.size());
        }
    }
    return found;
}

// Defined here, where ZipFileSource is a complete type, as the unique_ptr needs to delete it.
BackupPackage::~BackupPackage() = default;

std::optional<ZipEntryInfo> BackupPackage::find(const QString& name) const
{
    // The exact name is sought through the whole list first, so an entry at the top wins over a
    // nested one listed earlier.
    for (const ZipEntryInfo& entry : entries_) {
        if (entry.path == name) {
            return entry;
        }
    }
    // The slash keeps a longer file name that merely ends in the same letters from matching.
    const QString suffix = QLatin1Char('/') + name;
    for (const ZipEntryInfo& entry : entries_) {
        if (entry.path.endsWith(suffix)) {
            return entry;
        }
    }
    return std::nullopt;
}

QJsonObject BackupPackage::manifest()
{
    const std::optional<ZipEntryInfo> entry = find(BackupFormat::manifestName);
    if (!entry) {
        if (const std::optional<QString> inner = innerPackage(entries_)) {
            throw AppBackupError(AppBackupError::Case::NestedPackage, {*inner});
        }
        throw AppBackupError(AppBackupError::Case::InvalidPackage);
    }
    checkDecodable(*entry);
    // The declared size is tested before anything is inflated into memory.
    if (entry->uncompressedSize > kMaxManifestBytes) {
        throw AppBackupError(AppBackupError::Case::EntryTooLarge, {entry->path});
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!copy(*entry, buffer)) {
        throw AppBackupError(AppBackupError::Case::DamagedEntry, {entry->path});
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        throw AppBackupError(AppBackupError::Case::DamagedEntry, {entry->path});
    }
    const QJsonObject manifest = document.object();
    const QJsonValue format = manifest.value(QStringLiteral("format"));
    // The tag comes before the version and counts, so JSON from another program is an invalid
    // package, not a damaged one.
    if (!document.isObject() || !format.isString() || format.toString() != BackupFormat::formatTag) {
        throw AppBackupError(AppBackupError::Case::InvalidPackage);
    }
    checkVersion(manifest, entry->path);
    checkCounts(manifest, entry->path);
    checkPhotoCount(manifest);
    return manifest;
}

void BackupPackage::checkVersion(const QJsonObject& manifest, const QString& entryName)
{
    switch (BackupFormat::versionVerdict(manifest.value(QStringLiteral("formatVersion")))) {
    case BackupFormat::VersionVerdict::readable:
        return;
    case BackupFormat::VersionVerdict::newer:
        throw AppBackupError(AppBackupError::Case::Unsupported);
    case BackupFormat::VersionVerdict::damaged:
        throw AppBackupError(AppBackupError::Case::DamagedEntry, {entryName});
    }
}

// No writer counts past 64 bits: such a count is damage, never read wrapped.
void BackupPackage::checkCounts(const QJsonObject& manifest, const QString& entryName)
{
    for (const char* key : {"classCount", "studentCount", "photoCount"}) {
        if (!BackupFormat::intValue(manifest.value(QLatin1String(key)))) {
            throw AppBackupError(AppBackupError::Case::DamagedEntry, {entryName});
        }
    }
}

// The photos sit beside the manifest: at the top, or inside the one folder a
// re-packed archive put everything in.
void BackupPackage::checkPhotoCount(const QJsonObject& manifest) const
{
    // Extra photos pass: 12 found for 10 declared is accepted, 9 is not. Repeated names were
    // already dropped and do not help to reach the number. manifest() runs checkCounts() first, so
    // the fallback to 0 hides no unreadable count there.
    const qint64 found = photoEntries().size();
    const qint64 declared = BackupFormat::intValue(manifest.value(QStringLiteral("photoCount"))).value_or(0);
    if (found < declared) {
        throw AppBackupError(AppBackupError::Case::MissingPhotos,
                             {QString::number(found), QString::number(declared)});
    }
}

// A password or a compression method this reader lacks is no damage: it is
// named before any entry of the package reads as damaged.
void BackupPackage::checkDecodable(const ZipEntryInfo& manifest) const
{
    // Other entries are not looked at, so an encrypted file that the restore does not use stops
    // nothing. A missing data file passes here and is refused by extractData().
    QList<ZipEntryInfo> read{manifest};
    if (const std::optional<ZipEntryInfo> data = dataEntry()) {
        read.append(*data);
    }
    read += photoEntries();
    for (const ZipEntryInfo& entry : read) {
        // Asked first, so an entry that is both encrypted and packed by an unknown method is
        // reported as encrypted.
        if (entry.encrypted) {
            throw AppBackupError(AppBackupError::Case::Encrypted);
        }
        if (!ZipEntryCopy::decodable(entry)) {
            throw AppBackupError(AppBackupError::Case::UnsupportedMethod, {entry.path});
        }
    }
}

std::optional<ZipEntryInfo> BackupPackage::dataEntry() const
{
    // The data file next to the manifest comes first, so a stray copy elsewhere in the archive is
    // not taken in its place.
    const std::optional<ZipEntryInfo> beside = find(root_ + BackupFormat::dataName);
    return beside ? beside : find(BackupFormat::dataName);
}

qint64 BackupPackage::dataSize() const
{
    const std::optional<ZipEntryInfo> entry = dataEntry();
    return entry ? entry->uncompressedSize : 0;
}

void BackupPackage::extractData(const QString& target)
{
    const std::optional<ZipEntryInfo> entry = dataEntry();
    if (!entry) {
        throw AppBackupError(AppBackupError::Case::InvalidPackage);
    }
    // Refused before the target is created, so no file is left behind for it.
    if (entry->uncompressedSize > ZipReader::kMaxEntrySize) {
        throw AppBackupError(AppBackupError::Case::EntryTooLarge, {entry->path});
    }
    BackupPrivateFile file(target);
    if (!file.isOpen()) {
        throw AppBackupError(AppBackupError::Case::FolderUnwritable);
    }
    if (!copy(*entry, file)) {
        // copy() can also fail because the target could not be written, so the file's own state is
        // checked before the entry is blamed.
        file.checkWritten();
        throw AppBackupError(AppBackupError::Case::DamagedEntry, {entry->path});
    }
    file.finish();
}

qint64 BackupPackage::declaredTotal() const
{
    qint64 total = dataSize();
    if (const std::optional<ZipEntryInfo> manifest = find(BackupFormat::manifestName)) {
        total += manifest->uncompressedSize;
    }
    for (const ZipEntryInfo& entry : photoEntries()) {
        // The same size rule that staging applies before it inflates a photo. With a manifest of
        // 300 bytes, data of 5000 and fitting photos of 2000, the total is 7300.
        if (BackupFormat::fitsPhotoFolder(entry.path, entry.uncompressedSize)) {
            total += entry.uncompressedSize;
        }
    }
    return total;
}

bool BackupPackage::copy(const ZipEntryInfo& entry, QIODevice& out)
{
    return ZipEntryCopy::copy(*source_, entry, out);
}

QByteArray BackupPackage::head(const ZipEntryInfo& entry, qsizetype length)
{
    HeadDevice head(length);
    // The result is ignored on purpose: a full HeadDevice refuses further bytes, so copy() may
    // report failure although the head is complete.
    copy(entry, head);
    return head.bytes();
}
