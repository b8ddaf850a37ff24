/*
 * Fills in new to-dos and derives their state and due time from the stored fields. The due time is
 * kept as milliseconds since the epoch.
 */
#include "todos/TeacherTodo.h"

#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "storage/FreshRecord.h"
#include "todos/TodoKindStore.h"

const QString TeacherTodo::calendarDefaultKey = QStringLiteral("kivora.todo.calendarDefault");

TeacherTodo TeacherTodo::blank(const QString& ownerUserId)
{
    auto todo = freshRecord<TeacherTodo>();
    todo.ownerUserId = ownerUserId;
    todo.calendarSync = UserDefaults::standard().boolValue(calendarDefaultKey, false);
    return todo;
}

bool TeacherTodo::isOverdue() const
{
    // A to-do that is done or has no due time is not overdue, nor is one due at this very
    // millisecond.
    return !isDone() && dueAt && *dueAt < Clock::nowMs();
}

QString TeacherTodo::kindTitle() const
{
    return TodoKindStore::title(kindRaw);
}

std::optional<QDateTime> TeacherTodo::dueDateTime() const
{
    if (!dueAt) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(*dueAt);
}

void TeacherTodo::setDueDateTime(const std::optional<QDateTime>& due)
{
    // Only the instant is kept, so a time zone in the given value is lost.
    dueAt = due ? std::optional<qint64>(due->toMSecsSinceEpoch()) : std::nullopt;
}
