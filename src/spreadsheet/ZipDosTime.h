#pragma once

#include <cstdint>

class QDateTime;

// A modification time as zip headers hold it: local time in two 16-bit DOS
// fields, to the even second, for the years 1980 to 2107.
struct ZipDosTime {
    std::uint16_t time = 0;
    std::uint16_t date = 0;

    // Instants outside the DOS years are held at the nearest end.
    static ZipDosTime from(const QDateTime& instant);
    // The moment of writing, read from the program's clock.
    static ZipDosTime now();
};
