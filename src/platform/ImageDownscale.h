#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Photos made smaller for storing, recognising and thumbnails: never enlarged,
// drawn smoothly at one pixel per point onto an opaque background, upright.
namespace ImageDownscale {

// The most pixels a JPEG may declare: the largest phone photos (200
// megapixels) fit, a decompression bomb of 20000 × 20000 does not. A baseline
// JPEG decodes straight at the size asked for, a fraction of its own; a
// progressive one keeps its whole picture's coefficients and is held to
// kMaxWholePixels.
constexpr qint64 kMaxJpegPixels = qint64(1) << 28;
// The most pixels a picture of any other format (PNG, a screenshot's) or a
// progressive JPEG may declare: it decodes whole before it is scaled. The largest screenshots (two
// 8K screens side by side) fit; a PNG of 16384 × 16384, which no camera or
// screen makes, would take seconds and a gigabyte to decode.
constexpr qint64 kMaxWholePixels = qint64(1) << 26;
// What the teacher is told when a picked picture cannot be read.
inline const QString unreadableMessage = QStringLiteral("这张图片太大或已损坏，无法读取。");

// Whether the first bytes of a file are those of a HEIF picture (an iPhone's
// HEIC photo): an ISO media file whose "ftyp" box names a HEIF brand.
bool startsLikeHeif(const QByteArray& head);
// What the teacher is told when read() gives nothing for the file: a HEIC
// photo where Qt has no HEIC reader is named as such, not as damaged.
QString whyUnreadable(const QString& path);

// The size the image takes with its longest side limited to `maxSide`: each
// side times maxSide / longest side (rounded, at least 1), or unchanged.
QSize targetSize(const QSize& size, int maxSide);
// The image redrawn at targetSize onto `background` (transparent pixels become
// it), in an opaque RGB32 image. A null image gives a null image.
QImage resized(const QImage& image, int maxSide, const QColor& background = Qt::black);

// The picture of a file, upright, with its longest side at most `maxSide`.
// JPEG decodes straight at about that size, so a phone's 48-megapixel photo
// costs a few megabytes, not the whole bitmap. A null image when the file
// holds no whole picture (nothing readable, or a JPEG cut short, as
// holdsPicture tells) or declares more pixels than its format may.
QImage read(const QString& path, int maxSide);

// Whether these bytes hold a whole picture read() can show: one it decodes,
// and for a JPEG one that reaches its end (JpegMarkers), not one cut short
// whose missing part would show grey. Decoded small, so a JPEG costs a
// fraction of its whole decoding.
bool holdsPicture(const QByteArray& bytes);

} // namespace ImageDownscale
