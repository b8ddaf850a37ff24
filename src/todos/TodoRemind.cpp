#include "todos/TodoRemind.h"

#include "platform/ClockOnDay.h"

#include <array>

namespace {

struct RemindEntry {
    TodoRemind remind;
    const char* code;
    const char* title;
};

constexpr std::array<RemindEntry, 6> remindEntries{{
    {TodoRemind::None, "none", "不提醒"},
    {TodoRemind::AtDue, "atDue", "到期时"},
    {TodoRemind::Min15, "min15", "提前 15 分钟"},
    {TodoRemind::Hour1, "hour1", "提前 1 小时"},
    {TodoRemind::Morning8, "morning8", "当天早上 8:00"},
    {TodoRemind::NightBefore, "nightBefore", "前一天晚上 8:00"},
}};

} // namespace

namespace TodoReminds {

const QList<TodoRemind>& allCases()
{
    static const QList<TodoRemind> cases = [] {
        QList<TodoRemind> list;
        for (const RemindEntry& entry : remindEntries) {
            list.append(entry.remind);
        }
        return list;
    }();
    return cases;
}

QString rawValue(TodoRemind remind)
{
    return QString::fromLatin1(remindEntries[static_cast<std::size_t>(remind)].code);
}

std::optional<TodoRemind> fromRawValue(const QString& code)
{
    for (const RemindEntry& entry : remindEntries) {
        if (code == QLatin1String(entry.code)) {
            return entry.remind;
        }
    }
    return std::nullopt;
}

TodoRemind fromStored(const QString& code)
{
    return fromRawValue(code).value_or(TodoRemind::None);
}

QString title(TodoRemind remind)
{
    return QString::fromUtf8(remindEntries[static_cast<std::size_t>(remind)].title);
}

std::optional<TodoRemind> fromTitle(const QString& title)
{
    for (const RemindEntry& entry : remindEntries) {
        if (title == QString::fromUtf8(entry.title)) {
            return entry.remind;
        }
    }
    return std::nullopt;
}

QDateTime fireTime(TodoRemind remind, const QDateTime& due)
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
        return ClockOnDay::at(day.addDays(-1), 20, 0).value_or(ClockOnDay::at(day, 20, 0).value_or(due));
    }
    return due;
}

} // namespace TodoReminds
