#pragma once

#include "todos/TodoRepeat.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The date rules every to-do screen and service shares.
namespace TodoDateTime {

// "M月d日 HH:mm".
QString display(const QDateTime& instant);
// That "yyyy-MM-dd" day at that "HH:mm" clock time (second 0); nothing when
// either does not read.
std::optional<QDateTime> combine(const std::optional<QString>& day, const QString& time);
// Today 18:00 while that is still ahead, else tomorrow 18:00.
QDateTime defaultDue(const QDateTime& now);
// The short due text of list rows: "每周 今天 08:00", "工作日 昨天 17:00", "3月5日 08:30".
QString dueText(const QDateTime& due, TodoRepeat rule);
// The first instant of tomorrow: a due before it is due today or overdue.
qint64 startOfTomorrowMs();

} // namespace TodoDateTime
