#include "backup/BackupPhotoStaging.h"

#include "backup/BackupFormat.h"
#include "platform/AppPaths.h"
#include "platform/KivoraError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

std::unique_ptr<QTemporaryDir> makeWorkFolder(const QString& pattern)
{
    auto folder = std::make_unique<QTemporaryDir>(AppPaths::documentsDirectory() + QLatin1Char('/') + pattern);
    if (!folder->isValid()) {
        throw KivoraError(QStringLiteral("存储空间不足，请清理后重试。"));
    }
    return folder;
}

QString livePath(const QString& folder)
{
    return AppPaths::documentsDirectory() + QLatin1Char('/') + folder;
}

bool makeParent(const QString& path)
{
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

} // namespace

BackupPhotoStaging::BackupPhotoStaging()
    : staging_(makeWorkFolder(QStringLiteral(".backup-staging-XXXXXX")))
    , aside_(makeWorkFolder(QStringLiteral(".backup-aside-XXXXXX")))
{
}

BackupPhotoStaging::~BackupPhotoStaging() = default;

QString BackupPhotoStaging::stagingPathFor(const QString& folder, const QString& relative)
{
    const QString path = staging_->path() + QLatin1Char('/') + folder + QLatin1Char('/') + relative;
    if (!makeParent(path)) {
        throw KivoraError(QStringLiteral("存储空间不足，请清理后重试。"));
    }
    return path;
}

void BackupPhotoStaging::apply(bool replace)
{
    try {
        replace ? applyReplace() : applyMerge();
    } catch (...) {
        undo();
        throw;
    }
}

// The old folders go aside whole and the staged ones take their place; a
// folder the package did not fill is left empty, as a replace means.
void BackupPhotoStaging::applyReplace()
{
    for (const BackupFormat::PhotoFolder& photos : BackupFormat::photoFolders()) {
        const QString live = livePath(photos.folder);
        if (QFileInfo::exists(live) || QFileInfo(live).isSymLink()) {
            moveFile(live, aside_->path() + QLatin1Char('/') + photos.folder);
        }
        const QString staged = staging_->path() + QLatin1Char('/') + photos.folder;
        if (QFileInfo::exists(staged)) {
            moveFile(staged, live);
        }
    }
}

void BackupPhotoStaging::applyMerge()
{
    for (const BackupFormat::PhotoFolder& photos : BackupFormat::photoFolders()) {
        const QString staged = staging_->path() + QLatin1Char('/') + photos.folder;
        const QString live = livePath(photos.folder);
        QDirIterator files(staged, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString from = files.next();
            const QString relative = QDir(staged).relativeFilePath(from);
            if (!landsInside(live, relative)) {
                ++skipped_;
                continue;
            }
            const QString to = live + QLatin1Char('/') + relative;
            if (QFileInfo::exists(to)) {
                const QString kept = aside_->path() + QLatin1Char('/') + photos.folder + QLatin1Char('/') + relative;
                if (!makeParent(kept)) {
                    throw KivoraError(QStringLiteral("存储空间不足，请清理后重试。"));
                }
                moveFile(to, kept);
            }
            if (!makeParent(to)) {
                throw KivoraError(QStringLiteral("存储空间不足，请清理后重试。"));
            }
            moveFile(from, to);
        }
    }
}

// No part of the way from the live folder to the file may be a link, so a
// link planted among the local folders cannot carry a file elsewhere.
bool BackupPhotoStaging::landsInside(const QString& folderPath, const QString& relative) const
{
    QString path = folderPath;
    if (QFileInfo(path).isSymLink()) {
        return false;
    }
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        path += QLatin1Char('/') + part;
        if (QFileInfo(path).isSymLink()) {
            return false;
        }
    }
    return true;
}

void BackupPhotoStaging::moveFile(const QString& from, const QString& to)
{
    if (!QDir().rename(from, to)) {
        throw KivoraError(QStringLiteral("无法恢复照片文件，本机数据未改动。"));
    }
    done_.append({from, to});
}

void BackupPhotoStaging::undo()
{
    for (auto it = done_.crbegin(); it != done_.crend(); ++it) {
        QDir().rename(it->to, it->from);
    }
    done_.clear();
}

void BackupPhotoStaging::finish()
{
    done_.clear();
    aside_.reset();
    staging_.reset();
}
