#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// How a to-do comes back after it is done.
enum class TodoRepeat { None, Daily, Weekdays, Weekly };

namespace TodoRepeats {

const QList<TodoRepeat>& allCases();
// The stored code, equal to the case name ("none", "daily", "weekdays", "weekly").
QString rawValue(TodoRepeat rule);
std::optional<TodoRepeat> fromRawValue(const QString& code);
// Unknown stored codes read as None.
TodoRepeat fromStored(const QString& code);
// "不重复", "每天", "每个工作日", "每周".
QString title(TodoRepeat rule);
std::optional<TodoRepeat> fromTitle(const QString& title);

// One step of the rule, keeping the clock time: a day, a week, or a day that
// skips Saturday and Sunday. Nothing when the day cannot be formed; None
// gives the due itself.
std::optional<QDateTime> step(const QDateTime& due, TodoRepeat rule);
// The first occurrence after `now`, at least one step on from `due`. When a
// step cannot be formed the last one formed is kept.
QDateTime nextDue(const QDateTime& due, TodoRepeat rule, const QDateTime& now);

} // namespace TodoRepeats
