#pragma once

#include <QByteArrayView>
#include <array>
#include <cstdint>

// The CRC-32 of the zip format (reflected polynomial 0xEDB88320).
namespace CRC32 {

// Built once on first use; safe when several threads hash at once.
const std::array<std::uint32_t, 256>& table();

std::uint32_t hash(QByteArrayView data);

// The CRC of the bytes hashed so far followed by `data`; hash(a + b) is
// extend(hash(a), b).
std::uint32_t extend(std::uint32_t crc, QByteArrayView data);

} // namespace CRC32
