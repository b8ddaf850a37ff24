#pragma once

#include <QImage>
#include <QString>

// Small versions of photo files for lists and strips, decoded at the asked
// size (QImageReader::setScaledSize, upright) and kept by path, size and
// modification time, so a changed file is decoded again. Safe from any thread.
namespace ThumbnailCache {

// The file scaled to fit `maxSide` (never enlarged); a null image when the
// file is missing or cannot be decoded.
QImage image(const QString& path, int maxSide);
// The file at full size, upright.
QImage fullImage(const QString& path);
void clear();

} // namespace ThumbnailCache
