#pragma once

#include <QByteArray>

// The marker structure of a JPEG file, read without decoding a pixel.
namespace JpegMarkers {

// Whether the file runs from its start-of-image marker through its segments
// and scans to the end-of-image marker. A file cut short anywhere, even by
// its last two bytes, does not: the decoder would fill what is missing with
// grey and call it a picture. What follows the end marker (the video of a
// phone's motion photo) is no part of the picture and is not looked at.
bool reachesEndOfImage(const QByteArray& bytes);

} // namespace JpegMarkers
