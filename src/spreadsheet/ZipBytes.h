/*
 * Builds and splits the little-endian 16- and 32-bit numbers of zip records one byte at a time, so
 * neither the host's byte order nor the alignment of a position matters. The two plain readers
 * check no bounds, while hasSignature checks its own before it reads.
 */
#pragma once

#include <QByteArray>
#include <cstdint>

// Little-endian fields of zip records. Readers take a position already checked
// against the buffer's size.
namespace ZipBytes {

inline std::uint16_t read16(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    // The bytes are read as unsigned char because a signed char of 0x80 or more would spread its
    // sign over the upper bits. The bytes 14 00 give 20, and 34 12 give 0x1234.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t read32(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline bool hasSignature(const QByteArray& bytes, qsizetype at, std::uint32_t signature) {
    // The range tests stand first, so read32 runs only when all four bytes exist.
    return at >= 0 && at + 4 <= bytes.size() && read32(bytes, at) == signature;
}

inline void append16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

inline void append32(QByteArray& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kUtf8NameFlag = 0x0800;
constexpr std::uint16_t kEncryptedFlag = 0x0001;
constexpr qint64 kMax32 = 0xFFFFFFFFLL;
constexpr qsizetype kEndRecordSize = 22;

constexpr std::uint32_t kLocalSignature = 0x04034B50u;
constexpr std::uint32_t kCentralSignature = 0x02014B50u;
constexpr std::uint32_t kEndSignature = 0x06054B50u;

} // namespace ZipBytes
