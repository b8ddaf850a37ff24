#pragma once

#include "worklog/WorkLogAttachment.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class VideoProbe;

// The attachment and signature files of work-log records, in
// Documents/worklog_media/<class id>/, each named "<record id>_…". Files are
// written atomically and owner-only. Class and record ids must be single
// safe path components; relative paths that are empty, absolute, hold ".."
// or "\" or lead out of the media folder through a link name no file.
namespace WorkLogMediaStore {

inline constexpr qint64 maxFileBytes = 52428800; // 50 MB
inline constexpr int photoMaxSide = 1920;
inline constexpr int thumbnailSide = 160;
inline constexpr int fileNameCharacters = 80;

// Documents/worklog_media (created when missing).
QString mediaDirectory();

// The picture downscaled to 1920 px at most, as JPEG quality 90.
WorkLogAttachment saveImage(const QImage& image, const QString& ownerId, const QString& recordId);
// A copy of the video; its extension is taken from `originalName` (or the
// source's name), "mp4" when there is none; its length from the video probe.
WorkLogAttachment saveVideo(const QString& sourcePath, const QString& ownerId, const QString& recordId,
                            const QString& originalName = {});
WorkLogAttachment saveAudio(const QByteArray& data, const QString& ownerId, const QString& recordId,
                            std::optional<qint64> durationMs);
// A copy of any file up to 50 MB, shown under its cleaned `originalName` (or
// the source's name).
WorkLogAttachment saveFile(const QString& sourcePath, const QString& ownerId, const QString& recordId,
                           const QString& originalName = {});
// The picture as PNG; returns its relative path.
QString saveSignature(const QImage& image, const QString& ownerId, const QString& recordId, const QString& tag);

// The name a picked file is shown under: "/" and "\" become "_", trimmed,
// "文件" when blank, at most 80 characters.
QString shownFileName(const QString& name);

// A photo or a video frame scaled to `maxSide`; none for memos, files and
// anything that cannot be read.
std::optional<QImage> thumbnail(const WorkLogAttachment& attachment, int maxSide);
// The file a relative path names; none when the path is refused.
std::optional<QString> absolutePath(const QString& relativePath);

// Removals never fail; refused paths and missing files are skipped.
void deleteFiles(const QList<WorkLogAttachment>& attachments);
void deleteRelativePaths(const QStringList& relativePaths);
// Every file of the class folder whose name begins with "<record id>_".
void removeRecord(const QString& ownerId, const QString& recordId);
void removeOwner(const QString& ownerId);

// The stored JSON of a record's attachments and student signatures.
QString encode(const QList<WorkLogAttachment>& attachments);
QString encodeSignatures(const QMap<QString, QString>& signatures);
// Lenient readers: absent or unreadable text gives an empty list or map.
QList<WorkLogAttachment> decode(const std::optional<QString>& json);
QMap<QString, QString> decodeSignatures(const std::optional<QString>& json);

// The probe that reads video lengths and frames (Qt Multimedia unless a test
// sets another). Safe to use from any thread.
std::shared_ptr<VideoProbe> videoProbe();
void setVideoProbe(std::shared_ptr<VideoProbe> probe);

} // namespace WorkLogMediaStore
