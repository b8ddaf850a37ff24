/*
 * Builds a to-do's second row line by collecting the parts that apply and joining them, so the
 * order of the checks is the order on screen.
 */
#include "todos/TodoMetaLine.h"

#include "todos/TeacherTodo.h"
#include "todos/TodoDateTime.h"

#include <QStringList>

namespace TodoMetaLine {

QString text(const TeacherTodo& todo, const std::optional<QString>& studentNames)
{
    QStringList parts;
    if (todo.isDone()) {
        parts << QStringLiteral("已完成");
    }
    if (const std::optional<QDateTime> due = todo.dueDateTime()) {
        const QString dueText = TodoDateTime::dueText(*due, todo.repeatRule);
        // The overdue mark is prefixed to the due text and is not a part of its own, so a to-do
        // without a due time never shows it.
        parts << (todo.isOverdue() ? QStringLiteral("已逾期 · ") + dueText : dueText);
    }
    if (todo.remind != TodoRemind::None) {
        parts << TodoReminds::title(todo.remind);
    }
    if (todo.calendarSync) {
        parts << QStringLiteral("已写入日历");
    }
    if (studentNames && !studentNames->isEmpty()) {
        parts << QStringLiteral("关联 ") + *studentNames;
    }
    return parts.isEmpty() ? QStringLiteral("未设置时间") : parts.join(QStringLiteral("  ·  "));
}

} // namespace TodoMetaLine
