/*
 * Turns stored relative paths into real ones, reads thumbnails, removes files and holds the shared
 * video probe. A path passes two stages: its text is checked first, then its folder is resolved
 * with links followed and must lie inside the media folder. Reading goes through absolutePath,
 * which also checks where the entry itself leads, while removal uses the looser removablePath, so
 * that a link can be deleted without touching its target. Removals skip whatever is refused and
 * report nothing.
 */
#include "platform/AppPaths.h"
#include "platform/ImageDownscale.h"
#include "platform/MultimediaVideoProbe.h"
#include "storage/OwnerFolder.h"
#include "worklog/WorkLogMediaStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <mutex>

namespace {

// The frame a video's thumbnail shows.
constexpr qint64 kThumbnailFrameMs = 500;

std::mutex& probeMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Returns a reference to the shared slot, so it may be used only while probeMutex is held.
std::shared_ptr<VideoProbe>& probeSlot()
{
    static std::shared_ptr<VideoProbe> probe = std::make_shared<MultimediaVideoProbe>();
    return probe;
}

bool isAcceptedRelativePath(const QString& relativePath)
{
    if (relativePath.isEmpty() || relativePath.startsWith(QLatin1Char('/'))
        || relativePath.contains(QLatin1Char('\\')) || relativePath.contains(QChar(u'\0'))) {
        return false;
    }
    // Compares whole components: "c1/../x" is refused, while a name such as "a..b.jpg" is
    // accepted.
    return !relativePath.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// True when `canonical` (links followed) is the media folder or lies inside it.
bool insideMedia(const QString& canonical)
{
    const QString root = QFileInfo(WorkLogMediaStore::mediaDirectory()).canonicalFilePath();
    // The slash after the root keeps a sibling folder whose name merely begins with the media
    // folder's name from passing. canonicalFilePath is empty for something that does not exist, so
    // that is refused too.
    return !canonical.isEmpty() && !root.isEmpty()
           && (canonical == root || canonical.startsWith(root + QLatin1Char('/')));
}

// The path of an entry whose folder lies inside the media folder; the entry
// itself may be a link, which a removal then removes without its target.
std::optional<QString> removablePath(const QString& relativePath)
{
    if (!isAcceptedRelativePath(relativePath)) {
        return std::nullopt;
    }
    const QString path = WorkLogMediaStore::mediaDirectory() + QLatin1Char('/') + relativePath;
    // Resolves the parent, not the entry. For "c1/x.jpg" that is the folder c1, which must exist;
    // for "c1" alone it is the media folder itself, which insideMedia accepts as equal to the
    // root.
    if (!insideMedia(QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath())) {
        return std::nullopt;
    }
    return path;
}

void removeEntry(const QString& path)
{
    // Real folders are left alone; a link to a folder is removed as a link.
    if (!QFileInfo(path).isDir() || QFileInfo(path).isSymLink()) {
        QFile::remove(path);
    }
}

} // namespace

namespace WorkLogMediaStore {

QString mediaDirectory()
{
    return AppPaths::documentsSubdirectory(OwnerFolder::workLogMedia);
}

std::optional<QString> absolutePath(const QString& relativePath)
{
    const std::optional<QString> path = removablePath(relativePath);
    if (!path) {
        return std::nullopt;
    }
    const QFileInfo info(*path);
    // A missing file still yields its path, so callers must check for existence. A link whose
    // target is missing is refused, because its canonical path is empty.
    if ((info.exists() || info.isSymLink()) && !insideMedia(info.canonicalFilePath())) {
        return std::nullopt;
    }
    return path;
}

std::optional<QImage> thumbnail(const WorkLogAttachment& attachment, int maxSide)
{
    const std::optional<QString> path = absolutePath(attachment.path);
    if (!path) {
        return std::nullopt;
    }
    QImage image;
    if (attachment.kind == WorkLogMediaKind::Photo) {
        // Read as the pickers read pictures: a JPEG at a fraction of its size,
        // nothing of a picture larger than any camera or screen makes.
        image = ImageDownscale::read(*path, maxSide);
    } else if (attachment.kind == WorkLogMediaKind::Video && QFileInfo::exists(*path)) {
        // When the probe has no frame the image stays null, and the check below turns that into no
        // thumbnail.
        image = videoProbe()->frame(*path, kThumbnailFrameMs).value_or(QImage());
    }
    if (image.isNull()) {
        return std::nullopt;
    }
    return ImageDownscale::resized(image, maxSide);
}

void deleteFiles(const QList<WorkLogAttachment>& attachments)
{
    QStringList paths;
    for (const WorkLogAttachment& attachment : attachments) {
        paths.append(attachment.path);
    }
    deleteRelativePaths(paths);
}

void deleteRelativePaths(const QStringList& relativePaths)
{
    for (const QString& relativePath : relativePaths) {
        if (const auto path = removablePath(relativePath)) {
            removeEntry(*path);
        }
    }
}

void removeRecord(const QString& ownerId, const QString& recordId)
{
    if (!AppPaths::isSafePathComponent(ownerId) || !AppPaths::isSafePathComponent(recordId)) {
        return;
    }
    // Resolved strictly, so that a class folder which is a link out of the media folder is not
    // searched.
    const std::optional<QString> folder = absolutePath(ownerId);
    if (!folder) {
        return;
    }
    // The underscore ends the id, so removing "r1" does not touch the files of "r10".
    const QString prefix = recordId + QLatin1Char('_');
    const QDir dir(*folder);
    // System also lists broken links and Hidden names that begin with a dot, so these leftovers
    // are removed as well.
    for (const QString& name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        if (name.startsWith(prefix)) {
            removeEntry(dir.filePath(name));
        }
    }
}

void removeOwner(const QString& ownerId)
{
    OwnerFolder::remove(OwnerFolder::workLogMedia, ownerId);
}

std::shared_ptr<VideoProbe> videoProbe()
{
    const std::lock_guard lock(probeMutex());
    // Returns a copy of the pointer, so a caller's probe stays alive after the lock is released
    // even if another is set meanwhile.
    return probeSlot();
}

void setVideoProbe(std::shared_ptr<VideoProbe> probe)
{
    const std::lock_guard lock(probeMutex());
    // The probe must not be null, since thumbnail and saveVideo call it without checking.
    probeSlot() = std::move(probe);
}

} // namespace WorkLogMediaStore
