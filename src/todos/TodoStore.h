#pragma once

#include "storage/SharedStore.h"
#include "todos/TeacherTodo.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The to-dos of the current class in `teacher_todos`. After each successful
// write it posts "kivora.todoDidChange", then runs the re-syncs of
// TodoResyncHooks. Refused and failed writes post nothing.
class TodoStore : public SharedStore<TodoStore> {
public:
    // Live to-dos of the current class: open ones first when done ones are
    // included, then urgent first, dated before undated, by due time, and the
    // latest change first among equals.
    QList<TeacherTodo> list(bool includeDone);
    // What the calendar export looks at: the current class's open, dated
    // to-dos marked for the calendar, and its to-dos among `withEvents`
    // (done and deleted ones included). Done to-dos pile up by the thousand,
    // so the export does not read them all.
    QList<TeacherTodo> listForCalendar(const QStringList& withEvents);
    // The row with that id, of any class and also when marked deleted.
    std::optional<TeacherTodo> load(const QString& localId);
    // Validates, then inserts or updates the to-do under the current class.
    void save(const TeacherTodo& todo);
    // Done → open again; open and repeating with a due → its next occurrence;
    // any other open one → done now.
    void toggleDone(const QString& localId);
    // Removes a never-synced to-do of the current class, marks any other one deleted.
    void deleteTodo(const QString& localId);
    // Open to-dos due today or overdue, and urgent ones without a due.
    int badgeCount();
    // Runs several writes as one: in one transaction, with one change
    // notification and one run of the re-syncs after it. `body` handles the
    // failures it wants to survive; one it lets through undoes the batch.
    void batch(const std::function<void()>& body);

private:
    friend SharedStore;

    TodoStore() = default;

    void upsert(const TeacherTodo& todo);
    void announceWrite();
};
