#pragma once

#include "storage/SyncedRecord.h"
#include "todos/TodoRemind.h"
#include "todos/TodoRepeat.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One to-do of a class. Times are milliseconds since 1970; the lists hold
// thousands of done to-dos, so rows are never turned into local times unless
// a screen or a reminder needs one.
struct TeacherTodo : SyncedRecord {
    QString localId;
    QString ownerUserId;
    QString title;
    QString kindRaw = QStringLiteral("other");
    std::optional<QString> note;
    // The linked students' ids in the LinkedStudentIds form.
    std::optional<QString> studentLocalId;
    std::optional<qint64> dueAt;
    TodoRemind remind = TodoRemind::None;
    TodoRepeat repeatRule = TodoRepeat::None;
    bool calendarSync = false;
    bool isUrgent = false;
    std::optional<qint64> completedAt;

    // A new, unsaved to-do of the class; asks for a calendar event when the
    // teacher's last save did ("kivora.todo.calendarDefault").
    static TeacherTodo blank(const QString& ownerUserId);
    static const QString calendarDefaultKey;

    bool isDone() const { return completedAt.has_value(); }
    // Open, with a due time strictly before now.
    bool isOverdue() const;
    // The catalogue's title of kindRaw.
    QString kindTitle() const;

    std::optional<QDateTime> dueDateTime() const;
    void setDueDateTime(const std::optional<QDateTime>& due);
};
