/*
 * Writes a whole backup as one zip and returns its path. run() dumps the tables into a working
 * folder, lists the photos, checks the sizes against the zip limits, packs everything and then
 * puts a second copy among the documents. The manifest needs the dump's counts and the number of
 * photos, so it is made after both. Failures of the working folder, the limits or the zip writer
 * come out as WriteFailed; a failed second copy does not.
 */
#include "backup/BackupExport.h"

#include "backup/AppBackupError.h"
#include "backup/BackupFormat.h"
#include "backup/BackupSettings.h"
#include "backup/BackupTableDump.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/ExportFile.h"
#include "spreadsheet/ZipStreamWriter.h"
#include "spreadsheet/ZipWriterError.h"
#include "storage/SQLiteDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QTemporaryDir>
#include <filesystem>
#include <system_error>

namespace {

constexpr qint64 kMaxArchiveBytes = (qint64(1) << 32) - 1;
constexpr int kMaxEntries = 65535;

struct PhotoFile {
    QString entryName;
    QString path;
    qint64 size = 0;
};

// Regular files only: hidden files, links and folders stay behind.
QList<PhotoFile> collectPhotoFiles()
{
    QList<PhotoFile> files;
    for (const BackupFormat::PhotoFolder& photos : BackupFormat::photoFolders()) {
        const QString root = AppPaths::documentsDirectory() + QLatin1Char('/') + photos.folder;
        // The iterator's filter applies to what lies below the root, so a root that is itself a
        // link needs its own test.
        if (QFileInfo(root).isSymLink()) {
            continue;
        }
        QDirIterator it(root, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info = it.nextFileInfo();
            const QString relative = QDir(root).relativeFilePath(info.filePath());
            // A name beginning with two dots would lead out of the archive prefix it is appended
            // to.
            if (info.isSymLink() || !info.isFile() || relative.isEmpty() || relative.startsWith(QLatin1String(".."))) {
                continue;
            }
            files.append({photos.prefix + relative, info.filePath(), info.size()});
        }
    }
    return files;
}

QByteArray manifestJson(const BackupTableDump& dump, qint64 photoCount)
{
    QJsonObject manifest;
    manifest.insert(QStringLiteral("format"), BackupFormat::formatTag);
    manifest.insert(QStringLiteral("formatVersion"), BackupFormat::formatVersion);
    manifest.insert(QStringLiteral("app"), QStringLiteral("Kivora"));
    manifest.insert(QStringLiteral("bundleId"), QStringLiteral("com.kivora.ostrel"));
    // Stored as ready text in local time; the preview shows it as it stands.
    manifest.insert(QStringLiteral("exportedAt"), QLocale(QLocale::Chinese, QLocale::China)
                                                      .toString(Clock::now().toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm")));
    manifest.insert(QStringLiteral("schemaVersion"), BackupFormat::schemaVersion);
    manifest.insert(QStringLiteral("platform"), BackupFormat::platformName);
    manifest.insert(QStringLiteral("classCount"), dump.classCount);
    manifest.insert(QStringLiteral("studentCount"), dump.studentCount);
    manifest.insert(QStringLiteral("photoCount"), photoCount);
    return QJsonDocument(manifest).toJson(QJsonDocument::Indented);
}

// The format's 16- and 32-bit fields bound a package; refuse before writing.
void refuseBeyondLimits(const BackupTableDump& dump, const QList<PhotoFile>& photos)
{
    qint64 total = QFileInfo(dump.dataPath).size();
    for (const auto& [name, path] : dump.sheetFiles) {
        total += QFileInfo(path).size();
    }
    for (const PhotoFile& photo : photos) {
        // A zip holds a 30-byte local header and a 46-byte directory header per file, each
        // followed by the name: a 20-byte name adds 116 bytes to the photo's own size. Bytes and
        // not characters count, hence toUtf8().
        total += photo.size + 30 + 46 + 2 * photo.entryName.toUtf8().size();
    }
    // The 3 are the readme, the manifest and the data file.
    const qint64 entries = 3 + dump.sheetFiles.size() + photos.size();
    if (entries > kMaxEntries || total > kMaxArchiveBytes) {
        throw AppBackupError(AppBackupError::Case::WriteFailed);
    }
}

QString writePackage(const BackupTableDump& dump, const QList<PhotoFile>& photos, const QByteArray& manifest)
{
    // Named to the minute, ending in _0907.zip at 09:07, so two exports within one minute share a
    // name.
    const QString name = QStringLiteral("班主任备份_")
                         + QLocale::c().toString(Clock::now().toLocalTime(), QStringLiteral("yyyyMMdd_HHmm"))
                         + QStringLiteral(".zip");
    try {
        return ExportFile::write(name, [&](QIODevice& device) {
            ZipStreamWriter zip(device);
            zip.add(BackupFormat::readmeName, BackupFormat::readme().toUtf8());
            zip.add(BackupFormat::manifestName, manifest);
            if (!zip.addFile(BackupFormat::dataName, dump.dataPath)) {
                throw AppBackupError(AppBackupError::Case::WriteFailed);
            }
            for (const auto& [entryName, path] : dump.sheetFiles) {
                if (!zip.addFile(entryName, path)) {
                    throw AppBackupError(AppBackupError::Case::WriteFailed);
                }
            }
            for (const PhotoFile& photo : photos) {
                // The result is let go here: a photo reported as not added does not fail the
                // export, unlike the data and the sheets above.
                zip.addFile(photo.entryName, photo.path);
            }
            zip.finish();
        });
    } catch (const ZipWriterError&) {
        throw AppBackupError(AppBackupError::Case::WriteFailed);
    }
}

// A convenience copy where the teacher keeps files; its failure is not the export's.
void copyIntoDocuments(const QString& path)
{
    const QString target = AppPaths::documentsDirectory() + QLatin1Char('/') + QFileInfo(path).fileName();
    // Neither a hard link nor QFile::copy replaces an existing file, so an earlier copy of the
    // same name has to go first.
    QFile::remove(target);
    // A second name for the same bytes where both folders share a disk (the
    // package is never written again); a real copy elsewhere.
    std::error_code linkFailed;
    std::filesystem::create_hard_link(QFile::encodeName(path).toStdString(), QFile::encodeName(target).toStdString(),
                                      linkFailed);
    if (!linkFailed || QFile::copy(path, target)) {
        // After a hard link this also narrows the package itself, as both names stand for one
        // file.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

} // namespace

namespace BackupExport {

QString run()
{
    SQLiteDatabase::shared().openIfNeeded();
    const QJsonObject settings = BackupSettings::exportSettings();
    // Deleted with its contents when run() returns or throws, so the dump's files must be packed
    // before then.
    QTemporaryDir work(AppPaths::temporaryDirectory() + QStringLiteral("/backup-XXXXXX"));
    if (!work.isValid()) {
        throw AppBackupError(AppBackupError::Case::WriteFailed);
    }
    const BackupTableDump dump = BackupTableDump::write(settings, work.path());
    const QList<PhotoFile> photos = collectPhotoFiles();
    refuseBeyondLimits(dump, photos);
    const QString path = writePackage(dump, photos, manifestJson(dump, photos.size()));
    copyIntoDocuments(path);
    return path;
}

} // namespace BackupExport
