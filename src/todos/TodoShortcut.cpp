/*
 * Turns a quick-add button into an unsaved to-do and names its day offset for display.
 */
#include "todos/TodoShortcut.h"

#include "platform/ClockOnDay.h"
#include "todos/TeacherTodo.h"
#include "todos/TodoKind.h"
#include "todos/TodoKindStore.h"

QString TodoShortcut::kindTitle() const
{
    return TodoKindStore::title(kindRaw);
}

TeacherTodo TodoShortcut::prepared(const QString& ownerUserId, const QDateTime& now) const
{
    TeacherTodo todo = TeacherTodo::blank(ownerUserId);
    todo.title = title;
    // A kind counts as known if either the kind store or the built-in list has it.
    const bool knownKind = TodoKindStore::item(kindRaw) || TodoKinds::fromRawValue(kindRaw);
    todo.kindRaw = knownKind ? kindRaw : TodoKinds::rawValue(TodoKind::Other);
    todo.remind = TodoReminds::fromStored(remindRaw);
    // The offset counts local calendar days, not spans of 24 hours: a tap at 23:00 with 1 day and
    // 07:30 is due eight and a half hours later.
    todo.setDueDateTime(ClockOnDay::at(now.toLocalTime().date().addDays(days), hour, minute));
    return todo;
}

const QList<QPair<QString, int>>& TodoShortcut::dayChoices()
{
    static const QList<QPair<QString, int>> choices{
        {QStringLiteral("今天"), 0},  {QStringLiteral("明天"), 1},  {QStringLiteral("后天"), 2},
        {QStringLiteral("3天后"), 3}, {QStringLiteral("4天后"), 4}, {QStringLiteral("5天后"), 5},
        {QStringLiteral("一周后"), 7},
    };
    return choices;
}

QString TodoShortcut::dayTitle(int days)
{
    for (const auto& [title, count] : dayChoices()) {
        if (count == days) {
            return title;
        }
    }
    // Reached for counts the list leaves out, such as 6, which gives "6天后".
    return QString::number(days) + QStringLiteral("天后");
}
