#include "platform/ThumbnailCache.h"

#include "platform/ImageDownscale.h"

#include <QCache>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>

namespace {

constexpr int kCacheBytes = 64 * 1024 * 1024;
// Thumbnails decode beside the other work of the program, not instead of it.
constexpr int kDecodingThreads = 2;

struct Waiter {
    QPointer<QObject> context;
    std::function<void()> decoded;
};

QMutex cacheMutex;
QCache<QString, QImage>& cache()
{
    static QCache<QString, QImage> images(kCacheBytes);
    return images;
}

// The decodings under way, by key, with whoever waits for them.
QHash<QString, QList<Waiter>>& underWay()
{
    static QHash<QString, QList<Waiter>> waiting;
    return waiting;
}

// Raised by clear(), so that a decoding it overtook keeps nothing.
quint64 generation = 0;

// Made after the cache and the list of decodings, so that at exit it goes
// first and waits for the decodings that still use them.
QThreadPool& decoders()
{
    cache();
    underWay();
    struct Decoders : QThreadPool {
        Decoders() { setMaxThreadCount(kDecodingThreads); }
    };
    static Decoders pool;
    return pool;
}

// What a thumbnail is kept under: the file, the size and the file's
// modification time. None for a path that names no file.
std::optional<QString> keyOf(const QString& path, int maxSide)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        return std::nullopt;
    }
    return QStringLiteral("%1|%2|%3").arg(info.absoluteFilePath()).arg(maxSide).arg(
        info.lastModified().toMSecsSinceEpoch());
}

// Under cacheMutex.
std::optional<QImage> cached(const QString& key)
{
    const QImage* image = cache().object(key);
    return image ? std::optional<QImage>(*image) : std::nullopt;
}

// Under cacheMutex. A file that does not decode is kept as a null image, so
// that a list does not try it again at every paint.
void keep(const QString& key, const QImage& image)
{
    cache().insert(key, new QImage(image), int(std::max<qsizetype>(1, image.sizeInBytes())));
}

void tellWaiters(QList<Waiter> waiters)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || waiters.isEmpty()) {
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [waiters = std::move(waiters)] {
            for (const Waiter& waiter : waiters) {
                if (waiter.context) {
                    waiter.decoded();
                }
            }
        },
        Qt::QueuedConnection);
}

void decode(const QString& key, const QString& path, int maxSide, quint64 startedIn)
{
    const QImage decoded = ImageDownscale::read(path, maxSide);
    QList<Waiter> waiters;
    {
        QMutexLocker lock(&cacheMutex);
        waiters = underWay().take(key);
        if (startedIn == generation) {
            keep(key, decoded);
        }
    }
    tellWaiters(std::move(waiters));
}

} // namespace

namespace ThumbnailCache {

std::optional<QImage> ready(const QString& path, int maxSide, QObject* context, std::function<void()> decoded)
{
    const std::optional<QString> key = keyOf(path, maxSide);
    if (!key) {
        return QImage();
    }
    QMutexLocker lock(&cacheMutex);
    if (const std::optional<QImage> kept = cached(*key)) {
        return kept;
    }
    const bool started = underWay().contains(*key);
    QList<Waiter>& waiters = underWay()[*key];
    const bool waiting = std::any_of(waiters.cbegin(), waiters.cend(),
                                     [context](const Waiter& waiter) { return waiter.context == context; });
    if (!waiting) {
        waiters.append({context, std::move(decoded)});
    }
    if (!started) {
        decoders().start(
            [key = *key, path, maxSide, startedIn = generation] { decode(key, path, maxSide, startedIn); });
    }
    return std::nullopt;
}

QImage fullImage(const QString& path)
{
    return path.isEmpty() ? QImage() : ImageDownscale::read(path, kFullImageMaxSide);
}

void clear()
{
    QMutexLocker lock(&cacheMutex);
    cache().clear();
    ++generation;
}

} // namespace ThumbnailCache
