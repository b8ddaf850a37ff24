#pragma once

#include <QColor>
#include <QImage>

// Photos made smaller for storing, recognising and thumbnails: never enlarged,
// drawn smoothly at one pixel per point onto an opaque background, upright.
namespace ImageDownscale {

// The size the image takes with its longest side limited to `maxSide`: each
// side times maxSide / longest side (rounded, at least 1), or unchanged.
QSize targetSize(const QSize& size, int maxSide);
// The image redrawn at targetSize onto `background` (transparent pixels become
// it), in an opaque RGB32 image. A null image gives a null image.
QImage resized(const QImage& image, int maxSide, const QColor& background = Qt::black);

} // namespace ImageDownscale
