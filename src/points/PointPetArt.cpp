/*
 * Hands out pet pictures from a process-wide table guarded by a mutex, calling the renderer on a
 * miss. The lock is released while drawing, so two threads may draw the same picture at once; the
 * second look under the lock then settles on one.
 */
#include "points/PointPetArt.h"

#include "points/PointPetIllustrationRenderer.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <mutex>

namespace {

struct ArtCache {
    std::mutex mutex;
    QHash<QString, QImage> images;
};

ArtCache& cache()
{
    static ArtCache shared;
    return shared;
}

} // namespace

namespace PointPetArt {

qreal screenScale()
{
    // primaryScreen needs a GUI application; under a plain QCoreApplication, or none, the scale is
    // 1.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return 1.0;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QString cacheKey(const PointPetSpecies& species, qreal size, qreal scale)
{
    // Cut to whole pixels just as render cuts its image side: 28.8 points at scale 2 give 57.6,
    // and the key ends in 57.
    return species.rawValue() + QStringLiteral("_") + QString::number(static_cast<qint64>(size * scale));
}

QImage avatar(const PointPetSpecies& species, qreal size)
{
    return avatar(species, size, screenScale());
}

QImage avatar(const PointPetSpecies& species, qreal size, qreal scale)
{
    const QString key = cacheKey(species, size, scale);
    ArtCache& shared = cache();
    {
        const std::lock_guard lock(shared.mutex);
        if (const auto found = shared.images.constFind(key); found != shared.images.constEnd()) {
            return *found;
        }
    }
    const QImage image = PointPetIllustrationRenderer::render(species, size, scale);
    const std::lock_guard lock(shared.mutex);
    // A picture drawn meanwhile by another thread wins, so every caller shares one.
    return *shared.images.insert(key, shared.images.value(key, image));
}

} // namespace PointPetArt
