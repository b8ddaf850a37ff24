#pragma once

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>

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

} // namespace TestPictures
