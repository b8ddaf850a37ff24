/*
 * Finds when a date pattern next comes due, and builds such patterns from an instant. The search
 * walks local calendar days forward, tests the components that are set, and leaves it to
 * ClockOnDay to turn a matching day's clock time into an instant.
 */
#include "platform/CalendarTrigger.h"

#include "platform/ClockOnDay.h"

namespace {

// Four years reach every day of the year, 29 February included.
constexpr int searchDays = 4 * 366 + 1;

} // namespace

std::optional<QDateTime> CalendarTrigger::nextFireDate(const QDateTime& after) const
{
    QDateTime from = after;
    if (notBefore && *notBefore > from) {
        // The search accepts only later instants, so stepping back one millisecond lets a time
        // equal to notBefore still count.
        from = notBefore->addMSecs(-1);
    }
    const QDate first = from.toLocalTime().date();
    for (int offset = 0; offset <= searchDays; ++offset) {
        const QDate date = first.addDays(offset);
        if (year && date.year() > *year) {
            break;
        }
        const bool matches = (!year || date.year() == *year) && (!month || date.month() == *month)
                             && (!day || date.day() == *day)
                             && (!weekday || date.dayOfWeek() == *weekday);
        if (!matches) {
            continue;
        }
        const std::optional<QDateTime> fire = ClockOnDay::at(date, hour, minute, 0);
        // On the first day the time may already have passed; the search then goes on to the next
        // matching day.
        if (fire && *fire > from) {
            return fire;
        }
    }
    return std::nullopt;
}

CalendarTrigger CalendarTrigger::once(const QDateTime& instant)
{
    const QDateTime local = instant.toLocalTime();
    CalendarTrigger trigger;
    trigger.year = local.date().year();
    trigger.month = local.date().month();
    trigger.day = local.date().day();
    trigger.hour = local.time().hour();
    trigger.minute = local.time().minute();
    return trigger;
}

CalendarTrigger CalendarTrigger::daily(const QDateTime& first)
{
    const QDateTime local = first.toLocalTime();
    CalendarTrigger trigger;
    trigger.hour = local.time().hour();
    trigger.minute = local.time().minute();
    trigger.repeats = true;
    // Seconds are not kept: a first of 08:00:30 gives 08:00:00, which lies before notBefore, so
    // firing starts the next day.
    trigger.notBefore = first;
    return trigger;
}

CalendarTrigger CalendarTrigger::weekly(const QDateTime& first)
{
    CalendarTrigger trigger = daily(first);
    trigger.weekday = first.toLocalTime().date().dayOfWeek();
    return trigger;
}
