#include "backup/BackupPhotoStaging.h"

#include "backup/AppBackupError.h"
#include "backup/BackupFormat.h"
#include "backup/BackupKillPoint.h"
#include "backup/BackupPackage.h"
#include "backup/BackupPictureChecks.h"
#include "backup/BackupPrivateFile.h"
#include "backup/BackupRestoreJournal.h"
#include "platform/AppPaths.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cerrno>
#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

enum class PathKind { missing, directory, file, link, other };

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// What is at the path itself, a link not followed.
PathKind kindAt(const QString& path)
{
    struct stat info {};
    if (::lstat(encoded(path).constData(), &info) != 0) {
        return PathKind::missing;
    }
    if (S_ISDIR(info.st_mode)) {
        return PathKind::directory;
    }
    if (S_ISREG(info.st_mode)) {
        return PathKind::file;
    }
    return S_ISLNK(info.st_mode) ? PathKind::link : PathKind::other;
}

[[noreturn]] void refuseForDisk(int error)
{
    throw AppBackupError(error == ENOSPC || error == EDQUOT ? AppBackupError::Case::NoSpace
                                                            : AppBackupError::Case::FolderUnwritable);
}

// A folder only its owner can enter. False when the name cannot be used
// there; a full disk refuses the restore.
bool makePrivateFolder(const QString& path)
{
    if (::mkdir(encoded(path).constData(), 0700) == 0) {
        return true;
    }
    if (errno == ENOSPC || errno == EDQUOT) {
        refuseForDisk(errno);
    }
    return false;
}

void removeTree(const QString& path)
{
    if (kindAt(path) == PathKind::directory) {
        QDir(path).removeRecursively();
    } else {
        QFile::remove(path);
    }
}

void moveWhole(const QString& from, const QString& to)
{
    if (::rename(encoded(from).constData(), encoded(to).constData()) != 0) {
        refuseForDisk(errno);
    }
}

QString livePath(const QString& folder)
{
    return AppPaths::documentsDirectory() + QLatin1Char('/') + folder;
}

// A local file joins the staged folder as a second name of the same bytes;
// where the file system has no such names, as a copy.
void mirrorFile(const QString& from, const QString& to)
{
    if (::link(encoded(from).constData(), encoded(to).constData()) == 0 || QFile::copy(from, to)) {
        return;
    }
    refuseForDisk(errno);
}

void mirrorLink(const QString& from, const QString& to)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(encoded(from).constData(), target, sizeof target);
    if (length < 0 || ::symlink(std::string(target, size_t(length)).c_str(), encoded(to).constData()) != 0) {
        refuseForDisk(errno);
    }
}

// A photo is a picture of a sound size, so a small package cannot fill the
// disk with "photos" of zeros; work-log media may be any file. The size and
// the first bytes are looked at before anything is inflated.
bool fitsItsFolder(BackupPackage& package, const ZipEntryInfo& entry)
{
    return BackupFormat::fitsPhotoFolder(entry.path, entry.uncompressedSize) &&
           (!BackupFormat::wantsPicture(entry.path) ||
            BackupFormat::startsLikePicture(package.head(entry, BackupFormat::pictureHeadBytes)));
}

// The bytes of a photo entry, read whole to be looked at before they replace
// a file of the same name.
QByteArray photoBytes(BackupPackage& package, const ZipEntryInfo& entry)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!package.copy(entry, buffer)) {
        throw AppBackupError(AppBackupError::Case::DamagedEntry, {entry.path});
    }
    return bytes;
}

} // namespace

BackupPhotoStaging::BackupPhotoStaging(const QString& id, bool replace)
    : id_(id)
    , replace_(replace)
{
    const BackupRestoreJournal work = journal();
    if (!makePrivateFolder(work.stagingPath())) {
        throw AppBackupError(AppBackupError::Case::FolderUnwritable);
    }
    if (!makePrivateFolder(work.asidePath())) {
        removeTree(work.stagingPath());
        throw AppBackupError(AppBackupError::Case::FolderUnwritable);
    }
}

BackupPhotoStaging::~BackupPhotoStaging()
{
    if (!handedOver_) {
        removeWorkFolders(journal());
    }
}

QString BackupPhotoStaging::stagingPath() const
{
    return journal().stagingPath();
}

QString BackupPhotoStaging::dataPath() const
{
    return stagingPath() + QLatin1Char('/') + BackupFormat::dataName;
}

BackupRestoreJournal BackupPhotoStaging::journal() const
{
    BackupRestoreJournal journal;
    journal.id = id_;
    journal.swapped = swapped_;
    journal.existed = existed_;
    return journal;
}

// Photos are staged once their check is back; other files at once.
void BackupPhotoStaging::stage(BackupPackage& package)
{
    chooseFolders();
    bool first = true;
    const auto count = [&](bool staged) {
        if (!staged) {
            ++skipped_;
        } else if (std::exchange(first, false)) {
            BackupKillPoint::reach("staging");
        }
    };
    BackupPictureChecks pictures([&](const BackupPictureChecks::Photo& photo) {
        if (!photo.usable) {
            ++notPictures_;
            return;
        }
        count(stageEntry(package, photo.entry, photo.folder, photo.relative, &photo.bytes));
    });
    skipped_ = package.unusableEntries();
    for (const ZipEntryInfo& entry : package.photoEntries()) {
        const auto target = BackupFormat::photoTarget(entry.path);
        if (!target || entry.symlink || !swapped_.contains(target->first)) {
            ++skipped_;
            continue;
        }
        if (!fitsItsFolder(package, entry)) {
            ++notPictures_;
            continue;
        }
        if (BackupFormat::wantsPicture(entry.path)) {
            pictures.add({entry, target->first, target->second, photoBytes(package, entry)});
        } else {
            count(stageEntry(package, entry, target->first, target->second, nullptr));
        }
    }
    pictures.finish();
}

// A merge keeps a local folder that is a link as it stands: the package's
// files for it are left out rather than written through the link.
void BackupPhotoStaging::chooseFolders()
{
    for (const BackupFormat::PhotoFolder& photos : BackupFormat::photoFolders()) {
        const PathKind live = kindAt(livePath(photos.folder));
        if (!replace_ && live != PathKind::missing && live != PathKind::directory) {
            continue;
        }
        swapped_.append(photos.folder);
        if (live != PathKind::missing) {
            existed_.append(photos.folder);
        }
        if (!replace_ && live == PathKind::directory) {
            mirrorLive(photos.folder);
        }
    }
}

void BackupPhotoStaging::mirrorLive(const QString& folder)
{
    const QString live = livePath(folder);
    const QString staged = stagingPath() + QLatin1Char('/') + folder;
    if (::access(encoded(live).constData(), R_OK | X_OK) != 0 || !makePrivateFolder(staged)) {
        throw AppBackupError(AppBackupError::Case::FolderUnwritable);
    }
    QDirIterator items(live, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (items.hasNext()) {
        const QString from = items.next();
        const QString to = staged + from.mid(live.size());
        switch (kindAt(from)) {
        case PathKind::directory:
            // A folder that cannot be listed would lose its files with the
            // old folders.
            if (::access(encoded(from).constData(), R_OK | X_OK) != 0 ||
                (!makePrivateFolder(to) && kindAt(to) != PathKind::directory)) {
                throw AppBackupError(AppBackupError::Case::FolderUnwritable);
            }
            break;
        case PathKind::file:
            mirrorFile(from, to);
            break;
        case PathKind::link:
            mirrorLink(from, to);
            break;
        case PathKind::missing:
        case PathKind::other:
            break;
        }
    }
}

// False when the entry's name cannot be used here: a part of its way is a
// link or a file, or its place holds something other than a file.
bool BackupPhotoStaging::stageEntry(BackupPackage& package, const ZipEntryInfo& entry, const QString& folder,
                                    const QString& relative, const QByteArray* bytes)
{
    QString path = stagingPath() + QLatin1Char('/') + folder;
    if (kindAt(path) == PathKind::missing && !makePrivateFolder(path)) {
        throw AppBackupError(AppBackupError::Case::FolderUnwritable);
    }
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += QLatin1Char('/') + parts[i];
        const PathKind kind = kindAt(path);
        if ((kind == PathKind::missing && !makePrivateFolder(path)) ||
            (kind != PathKind::missing && kind != PathKind::directory)) {
            return false;
        }
    }
    path += QLatin1Char('/') + parts.last();
    const PathKind kind = kindAt(path);
    if ((kind == PathKind::file && !QFile::remove(path)) ||
        (kind != PathKind::missing && kind != PathKind::file)) {
        return false;
    }
    BackupPrivateFile file(path);
    if (!file.isOpen()) {
        return false;
    }
    if (bytes) {
        file.write(*bytes);
    } else if (!package.copy(entry, file)) {
        file.checkWritten();
        throw AppBackupError(AppBackupError::Case::DamagedEntry, {entry.path});
    }
    file.finish();
    return true;
}

void BackupPhotoStaging::swap()
{
    const BackupRestoreJournal work = journal();
    for (const QString& folder : swapped_) {
        if (existed_.contains(folder)) {
            moveWhole(livePath(folder), work.asidePath() + QLatin1Char('/') + folder);
            BackupKillPoint::reach("aside");
        }
        const QString staged = work.stagingPath() + QLatin1Char('/') + folder;
        if (kindAt(staged) == PathKind::directory) {
            moveWhole(staged, livePath(folder));
            BackupKillPoint::reach("swapped");
        }
    }
}

// Each step of swap() is a rename, so a folder is either still in place, put
// aside with the staged one not yet in, or exchanged.
void BackupPhotoStaging::putBack(const BackupRestoreJournal& journal)
{
    for (const QString& folder : journal.swapped) {
        const QString live = livePath(folder);
        const QString aside = journal.asidePath() + QLatin1Char('/') + folder;
        if (!journal.existed.contains(folder)) {
            removeTree(live);
        } else if (kindAt(aside) != PathKind::missing) {
            removeTree(live);
            moveWhole(aside, live);
        }
    }
}

void BackupPhotoStaging::removeWorkFolders(const BackupRestoreJournal& journal)
{
    removeTree(journal.stagingPath());
    removeTree(journal.asidePath());
}
