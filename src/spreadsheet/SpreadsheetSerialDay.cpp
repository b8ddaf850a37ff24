#include "spreadsheet/SpreadsheetSerialDay.h"

#include <cmath>

namespace {

constexpr qint64 kSecondsPerDay = 86400;

QDate epoch(bool date1904) {
    return date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
}

constexpr double kLimit = 1e7; // days; far beyond 0001-01-01 and 9999-12-31 in either system

// The serial's day count, when it names a day the format can show. LibreOffice
// writes a day before the epoch (a birthday typed as 1899-01-01) as a negative
// count.
std::optional<QDate> dayAt(qint64 days, bool date1904) {
    static const QDate firstDay(1, 1, 1);
    static const QDate lastDay(9999, 12, 31);
    const QDate start = epoch(date1904);
    if (days < start.daysTo(firstDay) || days > start.daysTo(lastDay)) {
        return std::nullopt;
    }
    return start.addDays(days);
}

// Whole seconds since the epoch, negative before it; nothing outside the range of any day.
std::optional<qint64> roundedSeconds(double serial) {
    if (!std::isfinite(serial) || std::abs(serial) >= kLimit) {
        return std::nullopt;
    }
    return static_cast<qint64>(std::llround(serial * kSecondsPerDay));
}

// The whole days of a second count, rounded down also before the epoch.
qint64 wholeDays(qint64 seconds)
{
    return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

QTime timeOfDay(qint64 seconds) {
    return QTime(0, 0).addSecs(static_cast<int>(seconds - wholeDays(seconds) * kSecondsPerDay));
}

} // namespace

namespace SpreadsheetSerialDay {

std::optional<QDate> toDate(double serial, bool date1904) {
    if (!std::isfinite(serial) || std::abs(serial) >= kLimit) {
        return std::nullopt;
    }
    return dayAt(static_cast<qint64>(std::floor(serial)), date1904);
}

std::optional<QTime> toTime(double serial) {
    const auto seconds = roundedSeconds(serial);
    if (!seconds || *seconds < 0) {
        return std::nullopt;
    }
    return timeOfDay(*seconds);
}

std::optional<DateTime> toDateTime(double serial, bool date1904) {
    const auto seconds = roundedSeconds(serial);
    if (!seconds) {
        return std::nullopt;
    }
    const auto date = dayAt(wholeDays(*seconds), date1904);
    if (!date) {
        return std::nullopt;
    }
    return DateTime{*date, timeOfDay(*seconds)};
}

} // namespace SpreadsheetSerialDay
