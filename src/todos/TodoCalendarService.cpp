/*
 * Keeps one calendar event in step with each to-do that wants one. A sync loads the stored map
 * from to-do id to event id, stages saves and removals in the calendar store, commits them
 * together, and writes the map back last. That order matters: the map changes only after a commit
 * that did not throw, so a failed write leaves the old entries for the next sync. Both public
 * entry points, syncAll() and remove(), go through MainThread::run() because they read and rewrite
 * the same map.
 */
#include "todos/TodoCalendarService.h"

#include "platform/CalendarStore.h"
#include "platform/UserDefaults.h"
#include "todos/MainThread.h"
#include "todos/TeacherTodo.h"
#include "todos/TodoStore.h"

namespace {

constexpr qint64 eventMinutes = 30;

QString eventTitle(const TeacherTodo& todo)
{
    // The kind's colon gives way to a space here, so the title keeps a single colon: "紧急：备课 写教案"
    // when urgent, "备课：写教案" otherwise.
    if (todo.isUrgent) {
        return QStringLiteral("紧急：") + todo.kindTitle() + QLatin1Char(' ') + todo.title;
    }
    return todo.kindTitle() + QStringLiteral("：") + todo.title;
}

// An absent or empty note adds no line, so the text has two or three lines, with the marker and
// the to-do's id last.
QString eventNotes(const TeacherTodo& todo)
{
    QStringList lines{QStringLiteral("来自「Kivora」")};
    if (todo.note && !todo.note->isEmpty()) {
        lines << *todo.note;
    }
    lines << TodoCalendarService::markerPrefix + todo.localId;
    return lines.join(QLatin1Char('\n'));
}

std::optional<CalendarRecurrence> recurrenceOf(TodoRepeat rule)
{
    switch (rule) {
    case TodoRepeat::None:
        return std::nullopt;
    case TodoRepeat::Daily:
        return CalendarRecurrence{CalendarRecurrence::Frequency::Daily, {}};
    case TodoRepeat::Weekly:
        return CalendarRecurrence{CalendarRecurrence::Frequency::Weekly, {}};
    // Weekdays has no frequency of its own; it becomes a weekly rule that names Monday to Friday.
    case TodoRepeat::Weekdays:
        return CalendarRecurrence{CalendarRecurrence::Frequency::Weekly,
                                  {Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday, Qt::Friday}};
    }
    return std::nullopt;
}

// A false answer is also what makes rebuild() take an existing event away, so finishing, deleting,
// undating or switching off a to-do all end in the same cleanup.
bool wantsEvent(const TeacherTodo& todo)
{
    return todo.calendarSync && todo.dueAt && !todo.completedAt && !todo.deletedAt;
}

} // namespace

TodoCalendarService& TodoCalendarService::shared()
{
    static TodoCalendarService instance;
    return instance;
}

CalendarEvent TodoCalendarService::eventFor(const TeacherTodo& todo)
{
    // Needs a to-do with a due time, as without one the start and end are invalid; rebuild()
    // ensures this through wantsEvent().
    const QDateTime due = todo.dueDateTime().value_or(QDateTime());
    CalendarEvent event;
    event.title = eventTitle(todo);
    event.start = due;
    event.end = due.addSecs(eventMinutes * 60);
    event.notes = eventNotes(todo);
    // Seconds from the due time to the reminder, negative when it comes earlier: 15 minutes ahead
    // gives -900.
    event.alarmOffsetSeconds = due.secsTo(TodoReminds::fireTime(todo.remind, due));
    event.recurrence = recurrenceOf(todo.repeatRule);
    return event;
}

bool TodoCalendarService::hasAccess() const
{
    return CalendarStore::shared().authorizationStatus() == PlatformAuthorization::Authorized;
}

void TodoCalendarService::requestIfNeeded(std::function<void(bool granted)> completion)
{
    if (hasAccess()) {
        completion(true);
        return;
    }
    CalendarStore::shared().requestFullAccess(std::move(completion));
}

TodoCalendarService::EventIds TodoCalendarService::storedIds() const
{
    EventIds ids;
    const QVariantMap stored = UserDefaults::standard().dictionary(idKey);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (it.value().typeId() == QMetaType::QString) {
            ids.insert(it.key(), it.value().toString());
        }
    }
    return ids;
}

// Replaces the whole dictionary, so the caller must pass every entry to be kept, not just the
// changed ones.
void TodoCalendarService::storeIds(const EventIds& ids) const
{
    QVariantMap map;
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        map.insert(it.key(), it.value());
    }
    UserDefaults::standard().setValue(idKey, map);
}

void TodoCalendarService::ensureCalendar()
{
    CalendarStore& store = CalendarStore::shared();
    const std::optional<QString> existing = store.calendarIdentifier();
    if (existing) {
        return;
    }
    UserDefaults::standard().setValue(calKey, store.makeCalendar());
}

void TodoCalendarService::syncAll()
{
    MainThread::run([this] { rebuild(); });
}

void TodoCalendarService::rebuild()
{
    if (!hasAccess()) {
        return;
    }
    const EventIds before = storedIds();
    // Changes collect in this copy; an early return drops it and leaves the stored map alone.
    EventIds after = before;
    QList<TeacherTodo> todos;
    try {
        todos = TodoStore::shared().listForCalendar(before.keys());
    } catch (const std::exception&) {
        return;
    }
    QStringList forget;
    try {
        for (const TeacherTodo& todo : todos) {
            if (wantsEvent(todo)) {
                upsert(todo, after);
            } else if (stageRemoval(todo.localId, after)) {
                // The entry stays in the map until the commit has succeeded; dropping it earlier
                // could lose the id of an event that still exists.
                forget << todo.localId;
            }
        }
        CalendarStore::shared().commit();
    } catch (const std::exception&) {
        // Nothing reached the file; the ids stay as they were and the next sync tries again.
        return;
    }
    for (const QString& localId : forget) {
        after.remove(localId);
    }
    if (after != before) {
        storeIds(after);
    }
}

void TodoCalendarService::upsert(const TeacherTodo& todo, EventIds& ids)
{
    ensureCalendar();
    CalendarEvent event = eventFor(todo);
    const QString remembered = ids.value(todo.localId);
    // A remembered id is reused only while its event still exists. Otherwise the identifier stays
    // empty and the id returned by the save replaces the old one.
    if (!remembered.isEmpty() && CalendarStore::shared().event(remembered)) {
        event.identifier = remembered;
    }
    ids.insert(todo.localId, CalendarStore::shared().save(event, false));
}

bool TodoCalendarService::stageRemoval(const QString& localId, const EventIds& ids)
{
    const auto found = ids.constFind(localId);
    if (found == ids.constEnd()) {
        return false;
    }
    CalendarStore::shared().remove(found.value(), false);
    return true;
}

void TodoCalendarService::remove(const QString& localId)
{
    MainThread::run([this, localId] {
        if (!hasAccess()) {
            return;
        }
        EventIds ids = storedIds();
        // As in rebuild(), a throw leaves the entry in place, so the event can still be found
        // later.
        try {
            if (!stageRemoval(localId, ids)) {
                return;
            }
            CalendarStore::shared().commit();
        } catch (const std::exception&) {
            return;
        }
        ids.remove(localId);
        storeIds(ids);
    });
}
