#include "spreadsheet/CRC32.h"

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

std::uint32_t hash(QByteArrayView data) {
    const auto& entries = table();
    std::uint32_t reg = 0xFFFFFFFFu;
    for (const char byte : data) {
        reg = (reg >> 8) ^ entries[(reg ^ static_cast<std::uint8_t>(byte)) & 0xFFu];
    }
    return reg ^ 0xFFFFFFFFu;
}

} // namespace CRC32
