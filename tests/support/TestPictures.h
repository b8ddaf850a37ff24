#pragma once

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>
#include <QStringList>
#include <utility>

// Picture files as teachers pick them, and as they should not be.
namespace TestPictures {

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a current phone takes: a 48-megapixel JPEG, 8064 × 6048, in colour (a
// colour bitmap of that size is beyond Qt's default allocation limit). The
// left half is blue, the right half `right`.
inline bool writePhonePhoto(const QString& path, const QColor& right = QColor(200, 100, 50))
{
    QImage photo(8064, 6048, QImage::Format_RGB32);
    photo.fill(right);
    const QRgb blue = qRgb(0, 0, 255);
    for (int y = 0; y < photo.height(); ++y) {
        std::fill_n(reinterpret_cast<QRgb*>(photo.scanLine(y)), photo.width() / 2, blue);
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(10);
    return writer.write(photo);
}

// A phone's photo as the sensor stored it, 60 × 30 with its left third blue
// and the rest red, and an EXIF orientation tag telling how to turn it
// upright: 3 (half a turn), 6 (a quarter turn clockwise, a portrait photo
// taken holding the phone upright) or 8 (a quarter turn back).
inline bool writeTurnedPhoto(const QString& path, quint16 orientation)
{
    QImage stored(60, 30, QImage::Format_RGB32);
    stored.fill(Qt::red);
    for (int y = 0; y < stored.height(); ++y) {
        std::fill_n(reinterpret_cast<QRgb*>(stored.scanLine(y)), 20, qRgb(0, 0, 255));
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!stored.save(&buffer, "jpeg", 95)) {
        return false;
    }
    // APP1 right after the start of image: its length, "Exif" and the TIFF part.
    // Big-endian TIFF header ("MM", 42, first IFD at 8); one entry: tag 0x0112,
    // type SHORT, count 1, the value in the first two bytes; no next IFD.
    const QByteArray tiff = QByteArray::fromHex("4D4D002A0000000800010112000300000001") +
                            QByteArray::fromHex(QByteArray::number(orientation, 16).rightJustified(4, '0')) +
                            QByteArray::fromHex("000000000000");
    const QByteArray exif =
        QByteArray::fromHex("FFE1") + char(0) + char(2 + 6 + tiff.size()) + QByteArray("Exif\0\0", 6) + tiff;
    return writeBytes(path, jpeg.left(2) + exif + jpeg.mid(2));
}

// The size of a picture read from writeTurnedPhoto and the side its blue third
// shows on: "60×30 left" as stored, "30×60 top" after a quarter turn clockwise.
inline QString blueSide(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    const std::pair<const char*, QPoint> sides[] = {
        {"left", {w / 8, h / 2}},
        {"right", {w - 1 - w / 8, h / 2}},
        {"top", {w / 2, h / 8}},
        {"bottom", {w / 2, h - 1 - h / 8}},
    };
    QStringList blue;
    for (const auto& [side, point] : sides) {
        if (image.valid(point) && image.pixelColor(point).blue() > 200 &&
            image.pixelColor(point).red() < 80) {
            blue << QString::fromLatin1(side);
        }
    }
    return QStringLiteral("%1×%2 %3").arg(w).arg(h).arg(blue.join(QLatin1Char('+')));
}

// A small JPEG whose header claims 20000 × 20000 pixels: a decoder that
// trusts it allocates 1.6 GB.
inline bool writeDecompressionBomb(const QString& path)
{
    QImage tiny(16, 16, QImage::Format_RGB32);
    tiny.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!tiny.save(&buffer, "jpeg")) {
        return false;
    }
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    if (frame < 0) {
        return false;
    }
    // Height and width follow the marker, its length and the precision.
    for (const qsizetype at : {frame + 5, frame + 7}) {
        bytes[at] = char(20000 >> 8);
        bytes[at + 1] = char(20000 & 0xFF);
    }
    return writeBytes(path, bytes);
}

// The image written in the given format ("jpeg", "png"), progressive where asked.
inline QByteArray encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image) ? bytes : QByteArray();
}

// A small photo with detail in every row, so that a JPEG's scans carry data.
inline QImage detailedPhoto(const QSize& size = QSize(96, 64))
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x * y) % 256));
        }
    }
    return image;
}

// A camera's 4000 × 3000 JPEG cut to half its bytes, as a copy or a download
// that stopped leaves it: Qt still decodes it, grey below the cut.
inline bool writeCutPhoto(const QString& path)
{
    const QByteArray whole = encoded(detailedPhoto(QSize(4000, 3000)), "jpeg");
    return !whole.isEmpty() && writeBytes(path, whole.left(whole.size() / 2));
}

// Qt's own cap on what a picture may take in memory lifted while it lives,
// as a newer Qt or QT_IMAGEIO_MAXALLOC lifts it: the program's limits must
// hold by themselves.
class WithoutQtAllocationLimit {
public:
    WithoutQtAllocationLimit() { QImageReader::setAllocationLimit(0); }
    ~WithoutQtAllocationLimit() { QImageReader::setAllocationLimit(kept_); }
    WithoutQtAllocationLimit(const WithoutQtAllocationLimit&) = delete;
    WithoutQtAllocationLimit& operator=(const WithoutQtAllocationLimit&) = delete;

private:
    int kept_ = QImageReader::allocationLimit();
};

} // namespace TestPictures
