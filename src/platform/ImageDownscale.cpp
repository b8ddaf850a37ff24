#include "platform/ImageDownscale.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ImageDownscale {

QSize targetSize(const QSize& size, int maxSide)
{
    const int longest = std::max(size.width(), size.height());
    if (longest <= maxSide || longest <= 0 || maxSide <= 0) {
        return size;
    }
    const double factor = double(maxSide) / double(longest);
    return QSize(std::max(1, int(std::lround(size.width() * factor))),
                 std::max(1, int(std::lround(size.height() * factor))));
}

QImage resized(const QImage& image, int maxSide, const QColor& background)
{
    if (image.isNull()) {
        return QImage();
    }
    const QSize target = targetSize(image.size(), maxSide);
    QImage result(target, QImage::Format_RGB32);
    result.fill(background);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), target), image);
    return result;
}

QImage read(const QString& path, int maxSide)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The scaled size applies to the stored pixels, before the turn upright;
    // fitting the longest side is the same either way.
    const QSize size = reader.size();
    if (size.isValid()) {
        if (qint64(size.width()) * size.height() > kMaxFilePixels) {
            return QImage();
        }
        if (const QSize target = targetSize(size, maxSide); target != size) {
            reader.setScaledSize(target);
        }
    }
    const QImage image = reader.read();
    if (image.isNull() || std::max(image.width(), image.height()) <= maxSide) {
        return image;
    }
    return image.scaled(targetSize(image.size(), maxSide), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace ImageDownscale
