#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Drawing QR codes of payloads and reading them from pictures.
namespace StudentQRImage {

// The code of the payload's UTF-8 bytes at error correction M, with a white
// quiet zone of four modules, every module an s × s block of pure black or
// white (s = floor(dimension / modules), at least 1): a square 1-bit image of
// at most `dimension` pixels, or wider when the code needs more. The same
// payload and dimension always give the same image. Null when it cannot be
// drawn.
QImage make(const QString& payload, double dimension);

// The non-empty texts of the QR codes found in a picture, in the order the
// reader reports them; any QR content, unchecked.
QStringList payloads(const QImage& picture);

} // namespace StudentQRImage
