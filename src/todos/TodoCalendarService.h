#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

struct TeacherTodo;
struct CalendarEvent;

// Copies the to-dos marked for the calendar into the program's calendar file,
// one event per to-do, one way. Which event belongs to which to-do is kept
// under "kivora.todo.ekEventIds"; an entry is forgotten only once its event
// is gone from the file. All work runs on the main thread.
class TodoCalendarService {
public:
    static inline const QString idKey = QStringLiteral("kivora.todo.ekEventIds");
    static inline const QString calKey = QStringLiteral("kivora.todo.ekCalendarId");
    static inline const QString markerPrefix = QStringLiteral("kivora-todo-id:");

    static TodoCalendarService& shared();

    // Answers at once when access is granted, else asks and answers on the main thread.
    void requestIfNeeded(std::function<void(bool granted)> completion);
    // Brings every event of the current class's to-dos up to date, writing the file at most once.
    void syncAll();
    // Deletes the to-do's event and forgets it.
    void remove(const QString& localId);

    // The event a to-do gets (its identifier left empty).
    static CalendarEvent eventFor(const TeacherTodo& todo);

    TodoCalendarService(const TodoCalendarService&) = delete;
    TodoCalendarService& operator=(const TodoCalendarService&) = delete;

private:
    TodoCalendarService() = default;

    using EventIds = QHash<QString, QString>;

    bool hasAccess() const;
    EventIds storedIds() const;
    void storeIds(const EventIds& ids) const;
    void ensureCalendar();
    void rebuild();
    void upsert(const TeacherTodo& todo, EventIds& ids);
    // Stages the removal; true when the entry can be forgotten once the file is written.
    bool stageRemoval(const QString& localId, const EventIds& ids);
};
