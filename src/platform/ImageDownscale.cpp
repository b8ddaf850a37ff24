#include "platform/ImageDownscale.h"

#include "platform/JpegMarkers.h"

#include <QBuffer>
#include <QFile>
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

namespace {

// The most pixels the reader's picture may declare.
qint64 mostPixels(QImageReader& reader)
{
    if (reader.format() != "jpeg") {
        return kMaxWholePixels;
    }
    QIODevice* device = reader.device();
    return device && JpegMarkers::isProgressive(*device) ? kMaxWholePixels : kMaxJpegPixels;
}

QImage readFrom(QImageReader& reader, int maxSide)
{
    reader.setAutoTransform(true);
    // The scaled size applies to the stored pixels, before the turn upright;
    // fitting the longest side is the same either way.
    const QSize size = reader.size();
    if (size.isValid()) {
        const qint64 most = mostPixels(reader);
        if (qint64(size.width()) * size.height() > most) {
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

// A JPEG cut short, as a copy or a download that stopped leaves it: the
// decoder would fill its missing part with grey and call it a picture.
bool isCutJpeg(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xD8") && !JpegMarkers::reachesEndOfImage(bytes);
}

QImage readBytes(const QByteArray& bytes, int maxSide)
{
    if (isCutJpeg(bytes)) {
        return QImage();
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readFrom(reader, maxSide);
}

} // namespace

QImage read(const QString& path, int maxSide)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QImage();
    }
    // Mapped rather than copied: a phone's photo runs to tens of megabytes,
    // and the whole of it is walked to tell a cut JPEG.
    const qint64 size = file.size();
    if (const uchar* mapped = size > 0 ? file.map(0, size) : nullptr) {
        return readBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size)),
                         maxSide);
    }
    return readBytes(file.readAll(), maxSide);
}

bool holdsPicture(const QByteArray& bytes)
{
    constexpr int kCheckSide = 64;
    return !readBytes(bytes, kCheckSide).isNull();
}

bool startsLikeHeif(const QByteArray& head)
{
    static const QList<QByteArray> brands{"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1"};
    return head.size() >= 12 && head.mid(4, 4) == "ftyp" && brands.contains(head.mid(8, 4));
}

QString whyUnreadable(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && startsLikeHeif(file.read(12)) &&
        !QImageReader::supportedImageFormats().contains("heic")) {
        return QStringLiteral(
            "这张照片是 HEIC 格式（苹果手机的默认格式），这台电脑无法打开。请先转成 JPG 再选。");
    }
    return unreadableMessage;
}

} // namespace ImageDownscale
