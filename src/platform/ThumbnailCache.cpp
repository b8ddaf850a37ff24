#include "platform/ThumbnailCache.h"

#include "platform/ImageDownscale.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QMutex>

namespace {

constexpr int kCacheBytes = 64 * 1024 * 1024;

QMutex cacheMutex;
QCache<QString, QImage>& cache()
{
    static QCache<QString, QImage> images(kCacheBytes);
    return images;
}

QString keyOf(const QFileInfo& info, int maxSide)
{
    return QStringLiteral("%1|%2|%3").arg(info.absoluteFilePath()).arg(maxSide).arg(
        info.lastModified().toMSecsSinceEpoch());
}

} // namespace

namespace ThumbnailCache {

QImage image(const QString& path, int maxSide)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        return QImage();
    }
    const QString key = keyOf(info, maxSide);
    {
        QMutexLocker lock(&cacheMutex);
        if (const QImage* cached = cache().object(key)) {
            return *cached;
        }
    }
    const QImage decoded = ImageDownscale::read(path, maxSide);
    if (decoded.isNull()) {
        return decoded;
    }
    QMutexLocker lock(&cacheMutex);
    cache().insert(key, new QImage(decoded), int(std::max<qsizetype>(1, decoded.sizeInBytes())));
    return decoded;
}

QImage fullImage(const QString& path)
{
    return path.isEmpty() ? QImage() : ImageDownscale::read(path, kFullImageMaxSide);
}

void clear()
{
    QMutexLocker lock(&cacheMutex);
    cache().clear();
}

} // namespace ThumbnailCache
