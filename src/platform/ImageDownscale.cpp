#include "platform/ImageDownscale.h"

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

} // namespace ImageDownscale
