#pragma once

#include "storage/CodedCases.h"

#include <QDateTime>
#include <QString>
#include <array>

// When a to-do's reminder fires, relative to its due time.
enum class TodoRemind { None, AtDue, Min15, Hour1, Morning8, NightBefore };

// The stored code equals the case name ("none", "atDue", "min15" …).
inline constexpr std::array<CodedCase<TodoRemind>, 6> todoRemindCases{{
    {TodoRemind::None, "none", "不提醒"},
    {TodoRemind::AtDue, "atDue", "到期时"},
    {TodoRemind::Min15, "min15", "提前 15 分钟"},
    {TodoRemind::Hour1, "hour1", "提前 1 小时"},
    {TodoRemind::Morning8, "morning8", "当天早上 8:00"},
    {TodoRemind::NightBefore, "nightBefore", "前一天晚上 8:00"},
}};

struct TodoReminds : CodedCases<todoRemindCases> {
    // How every reader of a stored code reads it: unknown codes are None.
    static TodoRemind fromStored(const QString& code);
    // When the rule rings for a due time: at it, 15 minutes or an hour before,
    // 08:00 that day, or 20:00 the day before (the due itself when that clock
    // time cannot be formed).
    static QDateTime fireTime(TodoRemind remind, const QDateTime& due);
};
