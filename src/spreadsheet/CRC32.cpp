#include "spreadsheet/CRC32.h"

#include <zlib.h>

namespace {

std::array<std::uint32_t, 256> buildTable() {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        std::uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 1u) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        }
        entries[i] = value;
    }
    return entries;
}

} // namespace

namespace CRC32 {

const std::array<std::uint32_t, 256>& table() {
    static const std::array<std::uint32_t, 256> entries = buildTable();
    return entries;
}

// zlib's implementation works on several bytes at a time, many times faster
// than a table walk over single bytes.
std::uint32_t extend(std::uint32_t crc, QByteArrayView data) {
    return static_cast<std::uint32_t>(
        crc32_z(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<z_size_t>(data.size())));
}

std::uint32_t hash(QByteArrayView data) {
    return extend(0, data);
}

} // namespace CRC32
