/*
 * Writes the photos, videos, voice memos, files and signatures of a record into its class folder.
 * Each save first gets the folder from classFolder, which checks both ids, then makes a fresh file
 * name, writes or copies the data and returns the path relative to the media folder. Failures are
 * thrown, and a returned attachment means its file has been written. Nothing here changes the
 * record itself: the caller has to keep the returned attachment or path, or delete the file if it
 * is not used.
 */
#include "worklog/WorkLogMediaStore.h"

#include "platform/AppPaths.h"
#include "platform/ImageDownscale.h"
#include "platform/PrivateFileCopy.h"
#include "platform/VideoProbe.h"
#include "storage/ClassStoreError.h"
#include "storage/RecordSync.h"
#include "storage/TextCleanup.h"
#include "worklog/WorkLogStoreError.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace {

constexpr int kPhotoQuality = 90;
constexpr int kSignatureUuidCharacters = 8;

// The class folder, created owner-only when missing. Ids that cannot name a
// folder or a file inside it are refused before anything is written.
QString classFolder(const QString& ownerId, const QString& recordId)
{
    if (!AppPaths::isSafePathComponent(ownerId)) {
        throw ClassStoreError(ClassStoreError::Case::NoClass);
    }
    if (!AppPaths::isSafePathComponent(recordId)) {
        throw WorkLogStoreError::notFound();
    }
    const QString folder = WorkLogMediaStore::mediaDirectory() + QLatin1Char('/') + ownerId;
    // Besides creating the folder, this checks through absolutePath that the class folder is not a
    // link leading out of the media folder.
    if (!AppPaths::ensurePrivateDirectory(folder) || !WorkLogMediaStore::absolutePath(ownerId)) {
        throw KivoraError(QStringLiteral("无法创建附件文件夹"));
    }
    return folder;
}

QString storedName(const QString& recordId, const QString& extension)
{
    // The new id lets one record hold many files without clashes. The leading record id and
    // underscore must stay, as removeRecord finds a record's files by them.
    const QString name = recordId + QLatin1Char('_') + RecordSync::newLocalId();
    return extension.isEmpty() ? name : name + QLatin1Char('.') + extension;
}

WorkLogAttachment attachmentOf(WorkLogMediaKind kind, const QString& ownerId, const QString& name,
                               const QString& shownName, std::optional<qint64> durationMs = std::nullopt)
{
    // The attachment gets an id of its own, separate from the one in the file name, and a path
    // that begins with the class id instead of the full location.
    return {RecordSync::newLocalId(), kind, ownerId + QLatin1Char('/') + name, shownName, durationMs};
}

QByteArray encoded(const QImage& image, const char* format, int quality, const QString& failure)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // A null picture is refused here with the caller's message, so the save methods need no check
    // of their own.
    if (image.isNull() || !writer.write(image)) {
        throw WorkLogStoreError::invalid(failure);
    }
    return bytes;
}

void refuseOversized(qint64 size)
{
    // A file of exactly 52428800 bytes is still accepted.
    if (size > WorkLogMediaStore::maxFileBytes) {
        throw WorkLogStoreError::invalid(QStringLiteral("单个文件不能超过 50 MB"));
    }
}

} // namespace

namespace WorkLogMediaStore {

WorkLogAttachment saveImage(const QImage& image, const QString& ownerId, const QString& recordId)
{
    const QString folder = classFolder(ownerId, recordId);
    const QString name = storedName(recordId, QStringLiteral("jpg"));
    // Encoding comes before writing, so a picture that cannot be encoded leaves no file behind.
    const QByteArray jpeg = encoded(ImageDownscale::resized(image, photoMaxSide), "jpeg", kPhotoQuality,
                                    QStringLiteral("照片无法保存"));
    PrivateFileCopy::write(folder + QLatin1Char('/') + name, jpeg);
    return attachmentOf(WorkLogMediaKind::Photo, ownerId, name, name);
}

WorkLogAttachment saveVideo(const QString& sourcePath, const QString& ownerId, const QString& recordId,
                            const QString& originalName)
{
    const QString folder = classFolder(ownerId, recordId);
    const QString picked = originalName.isEmpty() ? QFileInfo(sourcePath).fileName() : originalName;
    const QString extension = QFileInfo(picked).suffix();
    // The extension keeps its case: "clip.MOV" is stored with "MOV", and a name without an
    // extension gets "mp4".
    const QString name = storedName(recordId, extension.isEmpty() ? QStringLiteral("mp4") : extension);
    const QString target = folder + QLatin1Char('/') + name;
    PrivateFileCopy::copy(sourcePath, target);
    // The length is read from the stored copy. One below 1 ms is treated as unknown, so no
    // meaningless length is kept.
    std::optional<qint64> length = videoProbe()->lengthMs(target);
    if (length && *length < 1) {
        length.reset();
    }
    return attachmentOf(WorkLogMediaKind::Video, ownerId, name, name, length);
}

WorkLogAttachment saveAudio(const QByteArray& data, const QString& ownerId, const QString& recordId,
                            std::optional<qint64> durationMs)
{
    const QString folder = classFolder(ownerId, recordId);
    const QString name = storedName(recordId, QStringLiteral("m4a"));
    PrivateFileCopy::write(folder + QLatin1Char('/') + name, data);
    return attachmentOf(WorkLogMediaKind::Audio, ownerId, name, name, durationMs);
}

QString shownFileName(const QString& name)
{
    QString shown = name;
    // Separators are replaced first, so "a/b.pdf" is shown as "a_b.pdf" instead of reading as a
    // path.
    shown.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString trimmed = TextCleanup::nonempty(shown).value_or(QStringLiteral("文件"));
    return TextCleanup::firstCharacters(trimmed, fileNameCharacters);
}

WorkLogAttachment saveFile(const QString& sourcePath, const QString& ownerId, const QString& recordId,
                           const QString& originalName)
{
    const QFileInfo source(sourcePath);
    // Folders are refused before the size and existence checks, since a folder also exists and
    // would otherwise go on to be copied.
    if (source.isDir()) {
        throw WorkLogStoreError::invalid(QStringLiteral("不能添加文件夹"));
    }
    if (!source.exists()) {
        throw KivoraError(QStringLiteral("无法读取文件：") + source.fileName());
    }
    // Checked before copying, so that an oversized file is not first written to the media folder.
    refuseOversized(source.size());
    const QString shown = shownFileName(originalName.isEmpty() ? source.fileName() : originalName);
    const QString folder = classFolder(ownerId, recordId);
    // Taken from the cleaned name, so the extension holds no separator; "Report.PDF" is stored
    // with "pdf" but still shown as "Report.PDF".
    const QString name = storedName(recordId, QFileInfo(shown).suffix().toLower());
    const QString target = folder + QLatin1Char('/') + name;
    PrivateFileCopy::copy(sourcePath, target);
    // The copy is measured again because the source may have changed since the first check. An
    // empty or oversized copy is removed before the error is thrown, so that a refused file does
    // not stay in the folder.
    const qint64 copied = QFileInfo(target).size();
    if (copied <= 0) {
        QFile::remove(target);
        throw WorkLogStoreError::invalid(QStringLiteral("文件是空的，无法添加"));
    }
    if (copied > maxFileBytes) {
        QFile::remove(target);
        refuseOversized(copied);
    }
    return attachmentOf(WorkLogMediaKind::File, ownerId, name, shown);
}

QString saveSignature(const QImage& image, const QString& ownerId, const QString& recordId, const QString& tag)
{
    const QString folder = classFolder(ownerId, recordId);
    QString safeTag = tag;
    // Keeps the tag from adding a folder level: for record "r1" and tag "a/b" the name begins with
    // "r1_sig_a_b_", followed by 8 characters of a new id and ".png".
    safeTag.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString name = recordId + QStringLiteral("_sig_") + safeTag + QLatin1Char('_')
                         + RecordSync::newLocalId().left(kSignatureUuidCharacters) + QStringLiteral(".png");
    // A quality of -1 leaves the choice to Qt's default for the format.
    const QByteArray png = encoded(image, "png", -1, QStringLiteral("签字无法保存"));
    PrivateFileCopy::write(folder + QLatin1Char('/') + name, png);
    return ownerId + QLatin1Char('/') + name;
}

} // namespace WorkLogMediaStore
