#pragma once

#include "spreadsheet/ZipDosTime.h"

#include <QByteArray>
#include <cstdint>

// The two records that describe one stored entry: the local header in front
// of its data and its record in the central directory. Names are UTF-8 and
// flagged so; the entry says it was made on Unix as a regular file of mode
// 0644, so that unzip shows and extracts the names as they are.
struct ZipEntryHeader {
    // Where the checksum stands in the local header, for a writer that fills
    // it in after the data.
    static constexpr qsizetype crcOffset = 14;
    static constexpr qsizetype localLength = 30;
    static constexpr qsizetype centralLength = 46;

    QByteArray name;
    std::uint32_t crc = 0;
    std::uint32_t size = 0;
    ZipDosTime modified;

    QByteArray localHeader() const;
    void appendCentralRecord(QByteArray& out, std::uint32_t localOffset) const;
};
