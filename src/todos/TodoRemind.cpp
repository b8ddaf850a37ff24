/*
 * Reads stored reminder codes and turns a reminder rule plus a due time into the moment it rings.
 */
#include "todos/TodoRemind.h"

#include "platform/ClockOnDay.h"

TodoRemind TodoReminds::fromStored(const QString& code)
{
    return fromRawValue(code).value_or(TodoRemind::None);
}

QDateTime TodoReminds::fireTime(TodoRemind remind, const QDateTime& due)
{
    const QDate day = due.toLocalTime().date();
    switch (remind) {
    case TodoRemind::None:
    case TodoRemind::AtDue:
        return due;
    case TodoRemind::Min15:
        return due.addSecs(-900);
    case TodoRemind::Hour1:
        return due.addSecs(-3600);
    case TodoRemind::Morning8:
        return ClockOnDay::at(day, 8, 0).value_or(due);
    case TodoRemind::NightBefore:
        // A due of Tuesday 09:00 rings Monday 20:00; if that cannot be formed, Tuesday 20:00 is
        // tried, then the due itself.
        return ClockOnDay::at(day.addDays(-1), 20, 0).value_or(ClockOnDay::at(day, 20, 0).value_or(due));
    }
    return due;
}
