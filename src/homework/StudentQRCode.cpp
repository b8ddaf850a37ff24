/*
 * Turns text into a 1-bit QR picture with libqrencode and reads QR texts back with ZXing. Both
 * directions use UTF-8 and keep no state between calls. Input that gives nothing ends in an empty
 * result, a null image or an empty list.
 */
#include "homework/StudentQRCode.h"

// Results as UTF-8 text, the form the library moves to.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#include <qrencode.h>

#include <QtMath>
#include <memory>

namespace {

constexpr int kQuietModules = 4;

struct QRcodeFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

} // namespace

namespace StudentQRImage {

QImage make(const QString& payload, double dimension)
{
    const QByteArray bytes = payload.toUtf8();
    // Version 0 lets the library pick the smallest version that holds the bytes; the unique_ptr
    // releases the code on each return.
    const std::unique_ptr<QRcode, QRcodeFree> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          QR_ECLEVEL_M));
    if (!code || code->width <= 0) {
        return {};
    }
    const int modules = code->width + 2 * kQuietModules;
    // A 21-module code has 29 with its margins, so 360 gives floor(12.41) = 12 and an image 348
    // wide. The lower bound keeps a tiny dimension from giving 0.
    const int scale = qMax(1, int(qFloor(dimension / modules)));
    QImage image(modules * scale, modules * scale, QImage::Format_Mono);
    if (image.isNull()) {
        return {};
    }
    // Index 0 black, 1 white: the table Qt's PDF writer keeps as a 1-bit image.
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    image.fill(1);
    for (int row = 0; row < code->width; ++row) {
        for (int column = 0; column < code->width; ++column) {
            // The lowest bit of a libqrencode module is its colour, 1 for dark; the other bits
            // describe its role.
            if ((code->data[row * code->width + column] & 1) == 0) {
                continue;
            }
            const int left = (column + kQuietModules) * scale;
            const int top = (row + kQuietModules) * scale;
            for (int y = top; y < top + scale; ++y) {
                for (int x = left; x < left + scale; ++x) {
                    image.setPixel(x, y, 0);
                }
            }
        }
    }
    return image;
}

QStringList payloads(const QImage& picture)
{
    if (picture.isNull()) {
        return {};
    }
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    // The view borrows the pixels, so gray must outlive it. The row length is passed because
    // QImage pads rows to 4 bytes.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    QStringList texts;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        const QString text = QString::fromStdString(result.text());
        if (result.isValid() && !text.isEmpty()) {
            texts.append(text);
        }
    }
    return texts;
}

} // namespace StudentQRImage
