#include "platform/JpegMarkers.h"

#include <QBuffer>
#include <QIODevice>
#include <cstring>
#include <optional>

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

// The start-of-frame markers of the progressive processes (Huffman and
// arithmetic, each also differential).
bool isProgressiveFrame(unsigned char code)
{
    return code == 0xC2 || code == 0xC6 || code == 0xCA || code == 0xCE;
}

bool isFrame(unsigned char code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// The code of the next marker at the device's position, fill bytes passed over.
std::optional<unsigned char> nextMarker(QIODevice& device)
{
    char byte = 0;
    while (device.getChar(&byte) && static_cast<unsigned char>(byte) != kMarkerByte) {
    }
    while (device.getChar(&byte)) {
        if (static_cast<unsigned char>(byte) != kMarkerByte) {
            return static_cast<unsigned char>(byte);
        }
    }
    return std::nullopt;
}

bool frameIsProgressive(QIODevice& device)
{
    if (device.read(2) != QByteArray("\xFF\xD8", 2)) {
        return false;
    }
    while (const std::optional<unsigned char> code = nextMarker(device)) {
        if (isFrame(*code)) {
            return isProgressiveFrame(*code);
        }
        if (*code == kStartOfScan || *code == kEndOfImage) {
            return false;
        }
        if (standsAlone(*code)) {
            continue;
        }
        const QByteArray length = device.read(2);
        if (length.size() < 2) {
            return false;
        }
        const qint64 skipped = ((qint64(quint8(length[0])) << 8) | quint8(length[1])) - 2;
        if (skipped < 0 || !device.seek(device.pos() + skipped)) {
            return false;
        }
    }
    return false;
}

} // namespace

bool isProgressive(QIODevice& device)
{
    const qint64 kept = device.pos();
    if (!device.seek(0)) {
        return false;
    }
    const bool progressive = frameIsProgressive(device);
    device.seek(kept);
    return progressive;
}

bool isProgressive(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return buffer.open(QIODevice::ReadOnly) && isProgressive(buffer);
}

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
