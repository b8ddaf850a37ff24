#include "platform/JpegMarkers.h"

#include <cstring>

namespace JpegMarkers {

namespace {

constexpr unsigned char kMarkerByte = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;

bool isRestart(unsigned char code)
{
    return code >= 0xD0 && code <= 0xD7;
}

// Markers that stand alone, without a length and a segment after them.
bool standsAlone(unsigned char code)
{
    return code == 0x01 || code == kStartOfImage || isRestart(code);
}

// The position of the marker that ends the entropy-coded data of a scan
// starting at `at`: an 0xFF followed by neither a stuffed zero nor a restart
// marker. -1 when the data runs to the end of the file.
qsizetype endOfScan(const unsigned char* data, qsizetype size, qsizetype at)
{
    while (at < size) {
        const void* found = std::memchr(data + at, kMarkerByte, size_t(size - at));
        if (!found) {
            return -1;
        }
        at = static_cast<const unsigned char*>(found) - data;
        if (at + 1 >= size) {
            return -1;
        }
        const unsigned char next = data[at + 1];
        if (next == 0x00 || isRestart(next)) {
            at += 2;
        } else if (next == kMarkerByte) {
            ++at; // a fill byte before the marker
        } else {
            return at;
        }
    }
    return -1;
}

} // namespace

bool reachesEndOfImage(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 4 || data[0] != kMarkerByte || data[1] != kStartOfImage) {
        return false;
    }
    qsizetype at = 2;
    while (true) {
        // As the decoder does, stray bytes before a marker and fill bytes are passed over.
        while (at < size && data[at] != kMarkerByte) {
            ++at;
        }
        while (at < size && data[at] == kMarkerByte) {
            ++at;
        }
        if (at >= size) {
            return false;
        }
        const unsigned char code = data[at++];
        if (code == kEndOfImage) {
            return true;
        }
        if (standsAlone(code)) {
            continue;
        }
        if (at + 2 > size) {
            return false;
        }
        const qsizetype length = (qsizetype(data[at]) << 8) | data[at + 1];
        if (length < 2) {
            return false;
        }
        at += length;
        if (code == kStartOfScan) {
            at = endOfScan(data, size, at);
            if (at < 0) {
                return false;
            }
        }
    }
}

} // namespace JpegMarkers
