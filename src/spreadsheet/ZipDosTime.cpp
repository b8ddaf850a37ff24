/*
 * Packs an instant's local date and time into the two bit fields of a zip header. The year is
 * clamped before packing because its offset from 1980 has only seven bits.
 */
#include "spreadsheet/ZipDosTime.h"

#include "platform/Clock.h"

#include <QDateTime>

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;

} // namespace

ZipDosTime ZipDosTime::from(const QDateTime& instant)
{
    const QDateTime local = instant.toLocalTime();
    QDate day = local.date();
    QTime time = local.time();
    // An invalid date has year 0 and so also becomes the first DOS day.
    if (day.year() < kFirstYear) {
        day = QDate(kFirstYear, 1, 1);
        time = QTime(0, 0);
    } else if (day.year() > kLastYear) {
        day = QDate(kLastYear, 12, 31);
        time = QTime(23, 59, 58);
    }
    ZipDosTime stamp;
    // 15 March 2024 becomes (44 << 9) | (3 << 5) | 15 = 22639.
    stamp.date = static_cast<std::uint16_t>(((day.year() - kFirstYear) << 9) | (day.month() << 5) | day.day());
    stamp.time = static_cast<std::uint16_t>((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
    return stamp;
}

ZipDosTime ZipDosTime::now()
{
    return from(Clock::now());
}
