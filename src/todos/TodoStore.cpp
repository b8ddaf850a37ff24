/*
 * Maps to-dos to rows of `teacher_todos` and holds the reads and writes on them. Saving and
 * toggling share one path: load the stored row, derive the next sync fields from it, upsert, then
 * announce. Deleting runs its own SQL and its own re-sync hook. The lists are confined to the
 * current class, while `load()` goes by id alone. Inside `batch()` these same methods run in one
 * transaction, with their announcements held back.
 */
#include "todos/TodoStore.h"

#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/TextCleanup.h"
#include "todos/TodoDateTime.h"
#include "todos/TodoResyncHooks.h"
#include "todos/TodoStoreError.h"

namespace {

const QString table = QStringLiteral("teacher_todos");

// The column order is a contract with `bindsOf()`, which supplies values by position; a new column
// must be added at the same place in both. Reminder and repeat rule are stored as text and turned
// back by their `fromStored` functions.
const RecordColumns<TeacherTodo>& teacherTodoTable()
{
    using T = TeacherTodo;
    static const RecordColumns<T> columns(table, {{"local_id", &T::localId},
                                                  {"owner_user_id", &T::ownerUserId},
                                                  {"title", &T::title},
                                                  {"kind", &T::kindRaw, QStringLiteral("other")},
                                                  {"note", &T::note},
                                                  {"student_local_id", &T::studentLocalId},
                                                  {"due_at", &T::dueAt},
                                                  {"remind", &T::remind, TodoReminds::fromStored},
                                                  {"repeat_rule", &T::repeatRule, TodoRepeats::fromStored},
                                                  {"calendar_sync", &T::calendarSync},
                                                  {"is_urgent", &T::isUrgent},
                                                  {"completed_at", &T::completedAt},
                                                  RecordBookkeeping{}});
    return columns;
}

// The twelve values match the first twelve columns in order, and `withRecordTail` adds the
// bookkeeping ones. Flags are written as 1 or 0, which the SQL filters below rely on.
SQLiteBinds bindsOf(const TeacherTodo& todo)
{
    return withRecordTail(
        {SQLiteValue::text(todo.localId), SQLiteValue::text(todo.ownerUserId), SQLiteValue::text(todo.title),
         SQLiteValue::text(todo.kindRaw), SQLiteValue::opt(todo.note), SQLiteValue::opt(todo.studentLocalId),
         SQLiteValue::integer(todo.dueAt), SQLiteValue::text(TodoReminds::rawValue(todo.remind)),
         SQLiteValue::text(TodoRepeats::rawValue(todo.repeatRule)),
         SQLiteValue::integer(todo.calendarSync ? 1 : 0), SQLiteValue::integer(todo.isUrgent ? 1 : 0),
         SQLiteValue::integer(todo.completedAt)},
        todo);
}

// The checks of a save, in the order the teacher is told about them.
void validate(const TeacherTodo& todo)
{
    // The first failed check throws, so the teacher sees one message at a time.
    if (!TextCleanup::nonempty(todo.title)) {
        throw TodoStoreError::invalid(QStringLiteral("请填写待办内容"));
    }
    if (todo.remind != TodoRemind::None && !todo.dueAt) {
        throw TodoStoreError::invalid(QStringLiteral("开启提醒时请设置截止时间"));
    }
    if (todo.calendarSync && !todo.dueAt) {
        throw TodoStoreError::invalid(QStringLiteral("写入日历时请设置截止时间"));
    }
}

} // namespace

QList<TeacherTodo> TodoStore::list(bool includeDone)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QString filter = QStringLiteral("WHERE owner_user_id = ? AND deleted_at IS NULL ");
    // `due_at IS NULL` is 0 for a dated to-do and 1 for an undated one, which puts dated ones
    // first. Sorting by `due_at` alone would put the undated ones on top, since SQLite orders NULL
    // before any number.
    const QString order = QStringLiteral("is_urgent DESC, (due_at IS NULL) ASC, due_at ASC, updated_at DESC");
    // Here the test is 1 for open to-dos, hence DESC to bring them before done ones.
    const QString sql = includeDone
                            ? teacherTodoTable().select(
                                  filter + QStringLiteral("ORDER BY (completed_at IS NULL) DESC, ") + order)
                            : teacherTodoTable().select(
                                  filter + QStringLiteral("AND completed_at IS NULL ORDER BY ") + order);
    return db_.query(sql, {SQLiteValue::text(classId)}, teacherTodoTable());
}

QList<TeacherTodo> TodoStore::listForCalendar(const QStringList& withEvents)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // The class id must be bound first, because its placeholder comes before those of the ids.
    SQLiteBinds binds{SQLiteValue::text(classId)};
    QStringList placeholders;
    for (const QString& id : withEvents) {
        binds.push_back(SQLiteValue::text(id));
        placeholders << QStringLiteral("?");
    }
    // The conditions for deleted, done and undated to-dos belong to this branch alone, so a to-do
    // named in `withEvents` is returned in any state.
    const QString marked = QStringLiteral("(calendar_sync = 1 AND completed_at IS NULL AND deleted_at IS NULL "
                                          "AND due_at IS NOT NULL)");
    // Two ids give `OR local_id IN (?,?)`; with none the clause is left out. The query puts both
    // branches in parentheses, as the OR would otherwise let in rows of other classes.
    const QString withEvent = placeholders.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" OR local_id IN (") + placeholders.join(',') + QLatin1Char(')');
    return db_.query(teacherTodoTable().select(QStringLiteral("WHERE owner_user_id = ? AND (") + marked +
                                               withEvent + QStringLiteral(") ORDER BY due_at ASC")),
                     binds, teacherTodoTable());
}

std::optional<TeacherTodo> TodoStore::load(const QString& localId)
{
    return teacherTodoTable().first(QStringLiteral("WHERE local_id = ? LIMIT 1"),
                                    {SQLiteValue::text(localId)});
}

// Works on a copy, so the caller's to-do keeps its old owner, texts and sync fields.
void TodoStore::save(const TeacherTodo& given)
{
    TeacherTodo todo = given;
    todo.ownerUserId = ClassStore::shared().requireCurrentClassId();
    // Cleaned before the checks, so they judge the title as it will be stored.
    todo.title = TextCleanup::cleanedName(todo.title);
    validate(todo);
    // An empty note or student id is stored as NULL, not as an empty text.
    todo.note = TextCleanup::nonempty(todo.note.value_or(QString()));
    todo.studentLocalId = TextCleanup::nonempty(todo.studentLocalId.value_or(QString()));
    const qint64 now = Clock::nowMs();
    // The sync fields follow from the stored row, not from the caller's copy, which may be older.
    // Without a stored row the to-do counts as new.
    const std::optional<TeacherTodo> stored = load(todo.localId);
    applySyncFields(todo, RecordSync::nextSyncFields(storedSyncRowIfAny(stored), now));
    upsert(todo);
    announceWrite();
}

void TodoStore::toggleDone(const QString& localId)
{
    std::optional<TeacherTodo> todo = load(localId);
    // A to-do marked deleted still has a row, but it is treated here as missing.
    if (!todo || todo->deletedAt) {
        throw TodoStoreError(TodoStoreError::Case::NotFound);
    }
    const QDateTime now = Clock::now();
    // Tested first, so a done to-do with a repeat rule is reopened and not moved on.
    if (todo->isDone()) {
        todo->completedAt.reset();
    } else if (todo->repeatRule != TodoRepeat::None && todo->dueAt) {
        // The to-do stays open and its due moves on, so a second toggle moves it again instead of
        // undoing the first.
        todo->setDueDateTime(TodoRepeats::nextDue(*todo->dueDateTime(), todo->repeatRule, now));
    } else {
        // The same `now` serves the completion time and the sync fields, so both carry one
        // instant.
        todo->completedAt = now.toMSecsSinceEpoch();
    }
    applySyncFields(*todo, RecordSync::nextSyncFields(storedSyncRowOf(*todo), now.toMSecsSinceEpoch()));
    upsert(*todo);
    announceWrite();
}

void TodoStore::deleteTodo(const QString& localId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const std::optional<TeacherTodo> stored = load(localId);
    // Deleting an unknown id is no error, unlike toggling one, and posts nothing.
    if (!stored) {
        return;
    }
    const qint64 now = Clock::nowMs();
    // A row that has been synced stays as a deletion mark, with a pending status and a raised
    // version, so the deletion itself can still be synced. The class condition in both statements
    // leaves rows of other classes untouched.
    if (RecordSync::deleteRemovesRow(storedSyncRowOf(*stored))) {
        db_.execute(QStringLiteral("DELETE FROM teacher_todos WHERE local_id = ? AND owner_user_id = ?"),
                    {SQLiteValue::text(localId), SQLiteValue::text(classId)});
    } else {
        db_.execute(QStringLiteral("UPDATE teacher_todos SET deleted_at = ?, updated_at = ?, sync_status = ?, "
                                   "sync_version = sync_version + 1 WHERE local_id = ? AND owner_user_id = ?"),
                    {SQLiteValue::integer(now), SQLiteValue::integer(now),
                     SQLiteValue::text(syncStatusCode(SyncStatus::PendingDelete)), SQLiteValue::text(localId),
                     SQLiteValue::text(classId)});
    }
    StoreNotifications::post(StoreNotifications::todoDidChange);
    TodoResyncHooks::shared().afterDelete(localId);
}

int TodoStore::badgeCount()
{
    const QList<TeacherTodo> open = list(false);
    // Due before tomorrow is due today or already overdue.
    const qint64 tomorrow = TodoDateTime::startOfTomorrowMs();
    int count = 0;
    for (const TeacherTodo& todo : open) {
        // The urgent flag decides only for undated to-dos. An urgent one due next week is not
        // counted, and one due at exactly midnight tomorrow is not either.
        count += (todo.dueAt ? *todo.dueAt < tomorrow : todo.isUrgent) ? 1 : 0;
    }
    return count;
}

void TodoStore::batch(const std::function<void()>& body)
{
    // Declared before the transaction starts, so it is destroyed after the transaction has ended,
    // also when an exception passes through. The held-back announcements thus come after the
    // commit.
    const TodoResyncHooks::Deferral deferral;
    db_.transaction(body);
}

void TodoStore::upsert(const TeacherTodo& todo)
{
    // Built once, since table and columns are fixed; the values must come in the column order used
    // here.
    static const QString sql =
        RecordSync::upsertSql(table, teacherTodoTable().columns(), {QStringLiteral("owner_user_id")});
    db_.execute(sql, bindsOf(todo));
}

// Called after the upsert has returned, so a write that throws is not announced.
void TodoStore::announceWrite()
{
    StoreNotifications::post(StoreNotifications::todoDidChange);
    TodoResyncHooks::shared().afterWrite();
}
