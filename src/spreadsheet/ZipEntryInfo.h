#pragma once

#include <QString>
#include <cstdint>

// Where one entry's data lies in an archive held in memory and what its
// header says about it; the data itself is not touched.
struct ZipEntryInfo {
    QString path;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    qint64 dataOffset = 0;
    // A symbolic link stored by a Unix zip tool (its target is the data).
    bool symlink = false;
    // Locked with a password (ZipCrypto or AES): its data is no plain stream.
    bool encrypted = false;
};
