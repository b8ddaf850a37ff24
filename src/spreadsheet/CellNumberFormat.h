#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// What a cell's number format makes of its value, as far as an import cares:
// a date, a time, both, a percentage, a whole number padded with zeros or
// the plain number.
struct CellNumberFormat {
    enum class Kind : std::uint8_t { general, date, time, dateTime, percent, padded };

    Kind kind = Kind::general;
    // [h], [m] or [s]: a duration, whose hours run past a day.
    bool elapsed = false;
    // Digits after the decimal point of a percentage.
    int decimals = 0;
    // Digits a padded number shows at least ("000" shows 1 as 001).
    int width = 0;

    // By the date and time letters outside quoted text, [...] sections and
    // escaped characters of the code's first section.
    static CellNumberFormat fromCode(QStringView code);
    // The built-in formats every workbook knows by number.
    static CellNumberFormat builtIn(int id);

    // "yyyy-MM-dd", "HH:mm" ("HH:mm:ss" when the seconds are not zero), both
    // (the day alone at midnight),
    // the value times 100 with the format's decimals and "%", or a whole
    // number with its leading zeros; nothing for the plain number, a value
    // that names no day or one a padded format does not show whole.
    std::optional<QString> show(double value, bool date1904) const;

    bool operator==(const CellNumberFormat&) const = default;
};
