#include "spreadsheet/SpreadsheetSerialDay.h"

#include <cmath>

namespace {

constexpr qint64 kSecondsPerDay = 86400;

QDate epoch(bool date1904) {
    return date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
}

// The serial's day count, when it names a day between the epoch and the last
// day the format can show.
std::optional<QDate> dayAt(qint64 days, bool date1904) {
    static const QDate lastDay(9999, 12, 31);
    const QDate start = epoch(date1904);
    if (days < 0 || days > start.daysTo(lastDay)) {
        return std::nullopt;
    }
    return start.addDays(days);
}

// Whole seconds since the epoch; nothing outside the range of any day.
std::optional<qint64> roundedSeconds(double serial) {
    constexpr double kLimit = 1e7; // days; far beyond 9999-12-31 in either system
    if (!std::isfinite(serial) || serial < 0 || serial >= kLimit) {
        return std::nullopt;
    }
    return static_cast<qint64>(std::llround(serial * kSecondsPerDay));
}

QTime timeOfDay(qint64 seconds) {
    return QTime(0, 0).addSecs(static_cast<int>(seconds % kSecondsPerDay));
}

} // namespace

namespace SpreadsheetSerialDay {

std::optional<QDate> toDate(double serial, bool date1904) {
    if (!std::isfinite(serial) || serial < 0 || serial >= 1e7) {
        return std::nullopt;
    }
    return dayAt(static_cast<qint64>(std::floor(serial)), date1904);
}

std::optional<QTime> toTime(double serial) {
    const auto seconds = roundedSeconds(serial);
    if (!seconds) {
        return std::nullopt;
    }
    return timeOfDay(*seconds);
}

std::optional<DateTime> toDateTime(double serial, bool date1904) {
    const auto seconds = roundedSeconds(serial);
    if (!seconds) {
        return std::nullopt;
    }
    const auto date = dayAt(*seconds / kSecondsPerDay, date1904);
    if (!date) {
        return std::nullopt;
    }
    return DateTime{*date, timeOfDay(*seconds)};
}

} // namespace SpreadsheetSerialDay
