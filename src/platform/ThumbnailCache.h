#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// Small versions of photo files for lists and strips, decoded at the asked
// size (QImageReader::setScaledSize, upright) and kept by path, size and
// modification time, so a changed file is decoded again. Safe from any thread.
namespace ThumbnailCache {

// The file scaled to fit `maxSide` (never enlarged; a null image when the
// file is missing or cannot be decoded), once it is decoded; none while it is
// not. A list or strip that paints on the window's thread asks this: the
// decoding starts on a worker thread (once, however often it is asked), and
// `decoded` runs on the main thread when it is done, unless `context` is gone
// by then.
std::optional<QImage> ready(const QString& path, int maxSide, QObject* context,
                            std::function<void()> decoded);
// The longest side of a photo in the full-size viewers: every photo this
// program stores fits whole, a zoomed question stays sharp, and a phone's
// 48-megapixel photo from a backup decodes at this size instead of failing.
constexpr int kFullImageMaxSide = 4096;
// The file for the full-size viewers, upright, read as the pickers read it
// (ImageDownscale::read) with its longest side at most kFullImageMaxSide.
QImage fullImage(const QString& path);
// Forgets every thumbnail; decodings under way when it is called keep nothing.
void clear();

} // namespace ThumbnailCache
