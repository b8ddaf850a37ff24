#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// When a to-do's reminder fires, relative to its due time.
enum class TodoRemind { None, AtDue, Min15, Hour1, Morning8, NightBefore };

namespace TodoReminds {

const QList<TodoRemind>& allCases();
// The stored code, equal to the case name ("none", "atDue", "min15" …).
QString rawValue(TodoRemind remind);
// Nothing for any other text.
std::optional<TodoRemind> fromRawValue(const QString& code);
// How every reader of a stored code reads it: unknown codes are None.
TodoRemind fromStored(const QString& code);
// "不提醒", "到期时", "提前 15 分钟" …
QString title(TodoRemind remind);
// The case whose title is exactly `title`.
std::optional<TodoRemind> fromTitle(const QString& title);
// When the rule rings for a due time: at it, 15 minutes or an hour before,
// 08:00 that day, or 20:00 the day before (the due itself when that clock
// time cannot be formed).
QDateTime fireTime(TodoRemind remind, const QDateTime& due);

} // namespace TodoReminds
