#include "todos/TodoRepeat.h"

#include "platform/ClockOnDay.h"

#include <array>

namespace {

struct RepeatEntry {
    TodoRepeat rule;
    const char* code;
    const char* title;
};

constexpr std::array<RepeatEntry, 4> repeatEntries{{
    {TodoRepeat::None, "none", "不重复"},
    {TodoRepeat::Daily, "daily", "每天"},
    {TodoRepeat::Weekdays, "weekdays", "每个工作日"},
    {TodoRepeat::Weekly, "weekly", "每周"},
}};

// Whole days to move at once before stepping, so a due left years behind
// rolls forward without walking every day; the result is the same.
qint64 daysToSkip(const QDateTime& due, TodoRepeat rule, const QDateTime& now)
{
    const qint64 behind = due.date().daysTo(now.date());
    if (behind < 14) {
        return 0;
    }
    if (rule == TodoRepeat::Daily) {
        return behind - 2;
    }
    return (behind / 7 - 1) * 7;
}

} // namespace

namespace TodoRepeats {

const QList<TodoRepeat>& allCases()
{
    static const QList<TodoRepeat> cases{TodoRepeat::None, TodoRepeat::Daily, TodoRepeat::Weekdays,
                                         TodoRepeat::Weekly};
    return cases;
}

QString rawValue(TodoRepeat rule)
{
    return QString::fromLatin1(repeatEntries[static_cast<std::size_t>(rule)].code);
}

std::optional<TodoRepeat> fromRawValue(const QString& code)
{
    for (const RepeatEntry& entry : repeatEntries) {
        if (code == QLatin1String(entry.code)) {
            return entry.rule;
        }
    }
    return std::nullopt;
}

TodoRepeat fromStored(const QString& code)
{
    return fromRawValue(code).value_or(TodoRepeat::None);
}

QString title(TodoRepeat rule)
{
    return QString::fromUtf8(repeatEntries[static_cast<std::size_t>(rule)].title);
}

std::optional<TodoRepeat> fromTitle(const QString& title)
{
    for (const RepeatEntry& entry : repeatEntries) {
        if (title == QString::fromUtf8(entry.title)) {
            return entry.rule;
        }
    }
    return std::nullopt;
}

std::optional<QDateTime> step(const QDateTime& due, TodoRepeat rule)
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
        const int extra = weekday == Qt::Sunday ? 1 : weekday == Qt::Saturday ? 2 : 0;
        return ClockOnDay::addDays(due, 1 + extra);
    }
    }
    return std::nullopt;
}

QDateTime nextDue(const QDateTime& due, TodoRepeat rule, const QDateTime& now)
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
    do {
        const std::optional<QDateTime> next = step(current, rule);
        if (!next) {
            break;
        }
        current = *next;
    } while (current <= now);
    return current;
}

} // namespace TodoRepeats
