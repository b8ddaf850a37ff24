/*
 * Turns a local day and clock time into one instant. The reading is first counted as if it were
 * UTC; then the offsets in force well before and after it are each subtracted, and converting back
 * shows which results are real. When neither is, a binary search finds the end of the gap.
 */
#include "platform/ClockOnDay.h"

#include <algorithm>
#include <array>

namespace {

constexpr qint64 msPerDay = 86400000;
constexpr qint64 julianDayOf1970 = 2440588;
// Wide enough to reach the offsets in force before and after any transition near the time.
constexpr qint64 probeMs = 36 * 3600000LL;

// A local clock reading as if it were milliseconds since 1970 in UTC.
qint64 wallMs(const QDate& day, const QTime& time)
{
    return (day.toJulianDay() - julianDayOf1970) * msPerDay + time.msecsSinceStartOfDay();
}

qint64 offsetMsAt(qint64 instantMs)
{
    return qint64(QDateTime::fromMSecsSinceEpoch(instantMs).offsetFromUtc()) * 1000;
}

qint64 wallOf(qint64 instantMs)
{
    return instantMs + offsetMsAt(instantMs);
}

} // namespace

namespace ClockOnDay {

std::optional<QDateTime> at(const QDate& day, const QTime& time)
{
    if (!day.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    const qint64 wall = wallMs(day, time);
    const std::array<qint64, 2> offsets{offsetMsAt(wall - probeMs), offsetMsAt(wall + probeMs)};
    std::optional<qint64> first;
    for (const qint64 offset : offsets) {
        const qint64 candidate = wall - offset;
        // A repeated time passes with both offsets, and the smaller candidate is the earlier one:
        // 02:30 with offsets of +2 h and +1 h gives 00:30 and 01:30 UTC.
        if ((!first || candidate < *first) && wallOf(candidate) == wall) {
            first = candidate;
        }
    }
    if (!first) {
        // Skipped by a transition: the first instant whose clock reads later.
        qint64 low = wall - *std::max_element(offsets.begin(), offsets.end());
        qint64 high = wall - *std::min_element(offsets.begin(), offsets.end());
        if (wallOf(high) < wall) {
            return std::nullopt;
        }
        // For 02:30 skipped between +1 h and +2 h, the search runs from 00:30 to 01:30 UTC and
        // ends at 01:00 UTC, which reads 03:00.
        while (low < high) {
            const qint64 middle = low + (high - low) / 2;
            if (wallOf(middle) >= wall) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        first = low;
    }
    return QDateTime::fromMSecsSinceEpoch(*first);
}

std::optional<QDateTime> at(const QDate& day, int hour, int minute, int second)
{
    if (!QTime::isValid(hour, minute, second)) {
        return std::nullopt;
    }
    return at(day, QTime(hour, minute, second));
}

std::optional<QDateTime> addDays(const QDateTime& instant, int days)
{
    const QDateTime local = instant.toLocalTime();
    return at(local.date().addDays(days), local.time());
}

std::optional<QDateTime> startOfDay(const QDate& day)
{
    return at(day, QTime(0, 0));
}

} // namespace ClockOnDay
