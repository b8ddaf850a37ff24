#include "storage/PhotoFileStore.h"

#include "platform/AppPaths.h"
#include "platform/ImageDownscale.h"
#include "storage/OwnerFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUuid>

namespace {

// Whether the deepest existing part of a path below root, links followed,
// lies outside it; a dangling link leads outside too.
bool photoPathLeavesRoot(const QString& path, const QString& root)
{
    // Climbs from the path towards the root until something exists. The isSymLink() test stops at
    // a dangling link, for which exists() is false. With root "/d/p" and a missing
    // "/d/p/c1/x.jpg", the climb ends at "/d/p" and the answer is false.
    QFileInfo existing(path);
    while (!existing.exists() && !existing.isSymLink()) {
        if (existing.absoluteFilePath().size() <= root.size()) {
            return false; // nothing of it exists below the folder
        }
        existing.setFile(existing.path());
    }
    if (existing.absoluteFilePath().size() <= root.size()) {
        return false;
    }
    // Both sides are resolved, because the root itself may be reached through a link.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonical = existing.canonicalFilePath();
    if (canonicalRoot.isEmpty() || canonical.isEmpty()) {
        return true;
    }
    // The added slash keeps a sibling out: "/d/photos2/x" starts with "/d/photos" but not with
    // "/d/photos/".
    return canonical != canonicalRoot && !canonical.startsWith(canonicalRoot + QLatin1Char('/'));
}

// An empty array stands for a failed encoding; save() tests for it.
QByteArray jpegBytes(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image)) {
        return {};
    }
    return bytes;
}

} // namespace

PhotoFileStore::PhotoFileStore(Config config)
    : config_(std::move(config))
{
}

QString PhotoFileStore::rootPath() const
{
    return AppPaths::documentsDirectory() + QLatin1Char('/') + config_.folderName;
}

QString PhotoFileStore::save(const QImage& image, const QString& ownerId, const QString& recordId) const
{
    if (!AppPaths::isSafePathComponent(ownerId) || !AppPaths::isSafePathComponent(recordId)) {
        // The callback has to throw: nothing here returns after it, so a callback that came back
        // would let the save go on.
        config_.throwCannotSave();
    }
    // Encoding comes before the folders are made, so an image that cannot be encoded leaves no
    // empty folder behind.
    const QByteArray bytes = jpegBytes(ImageDownscale::resized(image, config_.maxSide), config_.jpegQuality);
    if (bytes.isEmpty()) {
        config_.throwCannotSave();
    }
    const QString folder = rootPath() + QLatin1Char('/') + ownerId;
    if (!AppPaths::ensurePrivateDirectory(rootPath()) || !AppPaths::ensurePrivateDirectory(folder)) {
        config_.throwCannotSave();
    }
    // The fresh UUID gives each save its own file, so an earlier photo of the same record is not
    // overwritten.
    const QString fileName =
        recordId + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower() + QStringLiteral(".jpg");
    // QSaveFile puts the data under the final name only on commit(), so a failed write leaves no
    // partial photo there.
    QSaveFile file(folder + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        config_.throwCannotSave();
    }
    AppPaths::makeFilePrivate(folder + QLatin1Char('/') + fileName);
    return ownerId + QLatin1Char('/') + fileName;
}

std::optional<QString> PhotoFileStore::absolutePath(const QString& storedPath) const
{
    if (storedPath.isEmpty() || storedPath.startsWith(QLatin1Char('/'))) {
        return std::nullopt;
    }
    for (const QString& component : storedPath.split(QLatin1Char('/'))) {
        if (!AppPaths::isSafePathComponent(component)) {
            return std::nullopt;
        }
    }
    const QString path = rootPath() + QLatin1Char('/') + storedPath;
    // A link inside the folder may point anywhere, or nowhere; only what
    // stays inside counts.
    if (photoPathLeavesRoot(path, rootPath())) {
        return std::nullopt;
    }
    // A file that does not exist still gets a path; only the rule on location is checked.
    return path;
}

void PhotoFileStore::deleteFiles(const QStringList& storedPaths) const
{
    for (const QString& stored : storedPaths) {
        if (const std::optional<QString> path = absolutePath(stored)) {
            QFile::remove(*path);
        }
    }
}

void PhotoFileStore::removeRecord(const QString& ownerId, const QString& recordId, const QStringList& keptPaths) const
{
    if (!AppPaths::isSafePathComponent(ownerId) || !AppPaths::isSafePathComponent(recordId)) {
        return;
    }
    QDir folder(rootPath() + QLatin1Char('/') + ownerId);
    // The underscore ends the id, so record "12" does not match the files of "123".
    const QString prefix = recordId + QLatin1Char('_');
    // System makes the listing include dangling links. The list is complete before the first
    // removal, so removing while looping is fine.
    for (const QString& name : folder.entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        if (name.startsWith(prefix) && !keptPaths.contains(ownerId + QLatin1Char('/') + name)) {
            folder.remove(name);
        }
    }
}

void PhotoFileStore::removeUnlisted(const QString& ownerId, const QString& recordId,
                                    const std::function<std::optional<QStringList>()>& storedPhotos) const
{
    std::optional<QStringList> listed;
    try {
        listed = storedPhotos();
    } catch (const std::exception&) {
        return;
    }
    // No row becomes an empty list of kept paths, which removes all of the record's files.
    removeRecord(ownerId, recordId, listed.value_or(QStringList()));
}

void PhotoFileStore::removeOwner(const QString& ownerId) const
{
    OwnerFolder::remove(config_.folderName, ownerId);
}

QString PhotoFileStore::encode(const QStringList& paths)
{
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact);
    // Slashes occur only inside the strings here; escape them as the stored form has them.
    return QString::fromUtf8(json).replace(QLatin1Char('/'), QStringLiteral("\\/"));
}

QStringList PhotoFileStore::decode(const std::optional<QString>& text)
{
    if (!text) {
        return {};
    }
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    if (!document.isArray()) {
        return {};
    }
    QStringList paths;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString()) {
            // One entry that is not a string discards the whole list, including paths already
            // read.
            return {};
        }
        if (!value.toString().isEmpty()) {
            paths.append(value.toString());
        }
    }
    return paths;
}
