/*
 * Works out which day a countdown runs to and how far off it is. occurrence picks the day,
 * daysRemaining counts to it from today, and statusText and isUpcoming build on that count, so an
 * unreadable date passes through as an absent value and is never mistaken for today.
 */
#include "countdowns/CountdownRecord.h"

#include "platform/Clock.h"
#include "storage/FreshRecord.h"
#include "storage/StudentDateFormat.h"

namespace {

// The anniversary of month/day in `year`; 29 February becomes the 28th in common years.
QDate anniversary(int year, int month, int day)
{
    if (month == 2 && day == 29 && !QDate::isLeapYear(year)) {
        return QDate(year, 2, 28);
    }
    return QDate(year, month, day);
}

} // namespace

CountdownRecord CountdownRecord::blank(const QString& ownerUserId, CountdownKind kind)
{
    auto record = freshRecord<CountdownRecord>();
    record.ownerUserId = ownerUserId;
    record.kind = kind;
    record.targetDate = StudentDateFormat::day(Clock::today());
    record.repeatsYearly = kind == CountdownKind::Holiday || kind == CountdownKind::Birthday;
    return record;
}

std::optional<QDate> CountdownRecord::occurrence(const QString& targetDate, bool yearly, const QDate& today)
{
    const QDate target = StudentDateFormat::parseDay(targetDate);
    if (!target.isValid()) {
        return std::nullopt;
    }
    // A yearly date still ahead is returned as it is, even when it lies years away.
    if (!yearly || target >= today) {
        return target;
    }
    // Two years are enough, since next year's anniversary is always after today. For 2012-02-29
    // seen on 2025-03-01, this year's 2025-02-28 has passed, so the result is 2026-02-28.
    for (const int year : {today.year(), today.year() + 1}) {
        const QDate candidate = anniversary(year, target.month(), target.day());
        if (candidate.isValid() && candidate >= today) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<qint64> CountdownRecord::daysRemaining() const
{
    const QDate today = Clock::today();
    const std::optional<QDate> day = occurrence(targetDate, repeatsYearly, today);
    if (!day) {
        return std::nullopt;
    }
    return today.daysTo(*day);
}

QString CountdownRecord::statusText() const
{
    const std::optional<qint64> days = daysRemaining();
    if (!days) {
        return QStringLiteral("日期无效");
    }
    if (*days == 0) {
        return QStringLiteral("就是今天");
    }
    if (*days > 0) {
        return QStringLiteral("还有 %1 天").arg(*days);
    }
    // Only one-off dates get here, as a yearly one moves on to its next anniversary.
    return QStringLiteral("已过 %1 天").arg(-*days);
}

bool CountdownRecord::isUpcoming() const
{
    const std::optional<qint64> days = daysRemaining();
    return days && *days >= 0;
}
