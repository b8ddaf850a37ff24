/*
 * Computes when a repeating to-do falls due next. For an old due, nextDue first jumps close to
 * now, then takes single steps until the result is past now.
 */
#include "todos/TodoRepeat.h"

#include "platform/ClockOnDay.h"

namespace {

// Whole days to move at once before stepping, so a due left years behind
// rolls forward without walking every day; the result is the same.
qint64 daysToSkip(const QDateTime& due, TodoRepeat rule, const QDateTime& now)
{
    const qint64 behind = due.date().daysTo(now.date());
    if (behind < 14) {
        return 0;
    }
    if (rule == TodoRepeat::Daily) {
        // Stops two days short, so that stepping still finds the first occurrence after now: 30
        // days behind skips 28.
        return behind - 2;
    }
    // Whole weeks keep the weekday, which the weekly and weekday rules depend on: 30 days behind
    // gives (4 - 1) * 7 = 21.
    return (behind / 7 - 1) * 7;
}

} // namespace

TodoRepeat TodoRepeats::fromStored(const QString& code)
{
    return fromRawValue(code).value_or(TodoRepeat::None);
}

std::optional<QDateTime> TodoRepeats::step(const QDateTime& due, TodoRepeat rule)
{
    switch (rule) {
    case TodoRepeat::None:
        return due;
    case TodoRepeat::Daily:
        return ClockOnDay::addDays(due, 1);
    case TodoRepeat::Weekly:
        return ClockOnDay::addDays(due, 7);
    case TodoRepeat::Weekdays: {
        const QDate next = due.date().addDays(1);
        const int weekday = next.dayOfWeek();
        // From a Friday the next day is Saturday, so 2 extra days make 3 and land on Monday.
        const int extra = weekday == Qt::Sunday ? 1 : weekday == Qt::Saturday ? 2 : 0;
        return ClockOnDay::addDays(due, 1 + extra);
    }
    }
    return std::nullopt;
}

QDateTime TodoRepeats::nextDue(const QDateTime& due, TodoRepeat rule, const QDateTime& now)
{
    if (rule == TodoRepeat::None) {
        return due;
    }
    QDateTime current = due;
    if (const qint64 skip = daysToSkip(due, rule, now); skip > 0) {
        if (const auto moved = ClockOnDay::addDays(due, int(skip))) {
            current = *moved;
        }
    }
    // The step comes before the test, so a due still in the future also moves on by one.
    do {
        const std::optional<QDateTime> next = step(current, rule);
        if (!next) {
            break;
        }
        current = *next;
    } while (current <= now);
    return current;
}
