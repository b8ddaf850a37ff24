#pragma once

#include <QByteArray>

class QIODevice;

// The marker structure of a JPEG file, read without decoding a pixel.
namespace JpegMarkers {

// Whether the file runs from its start-of-image marker through its segments
// and scans to the end-of-image marker. A file cut short anywhere, even by
// its last two bytes, does not: the decoder would fill what is missing with
// grey and call it a picture. What follows the end marker (the video of a
// phone's motion photo) is no part of the picture and is not looked at.
bool reachesEndOfImage(const QByteArray& bytes);

// Whether the JPEG on `device` (from its start) is progressive: its decoder
// keeps the coefficients of the whole picture, however small it is asked to
// read it, where a baseline JPEG decodes at a fraction of its size. Reads
// only the segment headers before the frame; the device's position is kept.
bool isProgressive(QIODevice& device);
bool isProgressive(const QByteArray& bytes);

} // namespace JpegMarkers
