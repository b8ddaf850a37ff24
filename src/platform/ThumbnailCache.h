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
// The longest side of a photo in the full-size viewers: every photo this
// program stores fits whole, a zoomed question stays sharp, and a phone's
// 48-megapixel photo from a backup decodes at this size instead of failing.
constexpr int kFullImageMaxSide = 4096;
// The file for the full-size viewers, upright, read as the pickers read it
// (ImageDownscale::read) with its longest side at most kFullImageMaxSide.
QImage fullImage(const QString& path);
void clear();

} // namespace ThumbnailCache
