/*
 * Checks the to-do store's rules against the real database table and the order of its
 * announcements. Tests write through the store, then read back either through it or straight from
 * the row, which also shows sync columns and rows marked as deleted. The `events` list records the
 * change notice and the resync hooks in the order they ran, so an exact comparison proves both
 * order and count. The clock is fixed, so due times and timestamps can be compared exactly.
 */
#include "TodoTestSupport.h"
#include "todos/TodoStoreError.h"


namespace {

// The row as stored, including a deleted one that the store's own list leaves out.
struct RowState {
    QString status;
    qint64 version = 0;
    qint64 createdAt = 0;
    bool deleted = false;
    bool noteIsNull = false;
};

// An empty result means there is no row at all, while `deleted` means the row is kept and marked.
// The delete tests depend on this difference.
std::optional<RowState> rowState(const QString& localId)
{
    const auto rows = SQLiteDatabase::shared().query(
        "SELECT sync_status, sync_version, created_at, deleted_at IS NOT NULL, note IS NULL FROM teacher_todos "
        "WHERE local_id = ?",
        {SQLiteValue::text(localId)}, [](const SQLiteRow& row) {
            // SQLite gives 1 or 0 for the IS NULL tests in the query, hence the comparisons with
            // 1.
            return RowState{row.text(0), row.int64(1), row.int64(2), row.int64(3) == 1, row.int64(4) == 1};
        });
    return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
}

} // namespace

class TodoStoreTest : public TodoTest {};

TEST_F(TodoStoreTest, RefusedSavesWriteAndAnnounceNothing)
{
    struct Case {
        QString title;
        TodoRemind remind;
        bool calendar;
        QString message;
    };
    // The drafts have no due time, so a case can break several rules and the message shows which
    // is checked first: title, then reminder, then calendar. The second case breaks the last two
    // and must report the reminder.
    const QList<Case> cases{
        {"   ", TodoRemind::Min15, true, "请填写待办内容"},
        {"备课", TodoRemind::Min15, true, "开启提醒时请设置截止时间"},
        {"备课", TodoRemind::None, true, "写入日历时请设置截止时间"},
    };
    for (const Case& c : cases) {
        TeacherTodo todo = draft(c.title);
        todo.remind = c.remind;
        todo.calendarSync = c.calendar;
        EXPECT_EQ(messageOf([&] { todos().save(todo); }), c.message);
        EXPECT_FALSE(rowState(todo.localId)) << c.message;
    }
    TeacherTodo noKind = draft("备课");
    noKind.kindRaw = "";
    // An empty kind has no message of its own; the save fails with a database error, and still no
    // row or event may remain.
    EXPECT_THROW(todos().save(noKind), SQLiteError);
    EXPECT_FALSE(rowState(noKind.localId));
    EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();
}

TEST_F(TodoStoreTest, WritesKeepTheBookkeepingAndAnnounceOnceBeforeTheResyncs)
{
    TeacherTodo todo = draft("  备课  ", ms(2026, 3, 12, 8, 0));
    todo.note = "   ";
    todos().save(todo);
    // Other parts hear of the change first, then reminders and calendar are resynced, once each.
    EXPECT_EQ(events, QStringList({"changed", "reminders", "calendar"}));
    const TeacherTodo stored = *todos().load(todo.localId);
    EXPECT_EQ(stored.title, "备课");
    EXPECT_EQ(stored.ownerUserId, classId);
    EXPECT_EQ(stored.createdAt, Clock::nowMs());
    EXPECT_EQ(stored.updatedAt, stored.createdAt);
    const RowState created = *rowState(todo.localId);
    EXPECT_EQ(created.status, "pending_create");
    EXPECT_EQ(created.version, 1);
    // A note of only spaces is stored as NULL, not as an empty string, and the title loses its
    // outer spaces.
    EXPECT_TRUE(created.noteIsNull);

    // Puts the row in the state it has after a sync, so that the next save has to turn it into
    // pending_update. The version goes from 1 to 2, while created_at keeps its value although the
    // clock has moved on a minute.
    setSyncStatus("teacher_todos", todo.localId, "synced");
    Clock::advance(60000);
    todos().save(stored);
    const RowState updated = *rowState(todo.localId);
    EXPECT_EQ(updated.status, "pending_update");
    EXPECT_EQ(updated.version, 2);
    EXPECT_EQ(updated.createdAt, created.createdAt);

    // Marks the row as deleted behind the store's back. Saving the same to-do again must revive
    // that row: the mark is cleared and the status becomes pending_update, so the pending deletion
    // is dropped.
    SQLiteDatabase::shared().execute("UPDATE teacher_todos SET deleted_at = 5, sync_status = 'pending_delete' "
                                     "WHERE local_id = ?",
                                     {SQLiteValue::text(todo.localId)});
    EXPECT_TRUE(todos().list(true).isEmpty());
    todos().save(stored);
    EXPECT_FALSE(rowState(todo.localId)->deleted);
    EXPECT_EQ(rowState(todo.localId)->status, "pending_update");
    EXPECT_EQ(titles(todos().list(true)), QStringList{"备课"});
}

TEST_F(TodoStoreTest, ToggleDoneCompletesReopensOrRollsRepeatingToDosOn)
{
    struct Case {
        const char* name;
        TodoRepeat rule;
        std::optional<qint64> due;
        QDateTime now;
        std::optional<qint64> expectedDue;
        bool expectDone;
    };
    // A repeating to-do moves to its first occurrence after now. Due 10 March 08:00 and completed
    // on 11 March at 09:00, it skips that day's 08:00 and lands on 12 March; completed at 07:00,
    // it lands on 11 March 08:00. The weekly one passes 25 February, 4 March and 11 March 09:00
    // before reaching 18 March. Without a due time there is nothing to move, so it is simply
    // completed.
    const QList<Case> cases{
        {"daily at 09:00", TodoRepeat::Daily, ms(2026, 3, 10, 8, 0), at(2026, 3, 11, 9, 0), ms(2026, 3, 12, 8, 0),
         false},
        {"daily at 07:00", TodoRepeat::Daily, ms(2026, 3, 10, 8, 0), at(2026, 3, 11, 7, 0), ms(2026, 3, 11, 8, 0),
         false},
        {"weekdays from Friday", TodoRepeat::Weekdays, ms(2026, 3, 13, 17, 0), at(2026, 3, 13, 18, 0),
         ms(2026, 3, 16, 17, 0), false},
        {"weekly three weeks behind", TodoRepeat::Weekly, ms(2026, 2, 18, 9, 0), at(2026, 3, 11, 10, 0),
         ms(2026, 3, 18, 9, 0), false},
        {"daily a year behind", TodoRepeat::Daily, ms(2025, 3, 1, 9, 0), at(2026, 3, 11, 10, 0),
         ms(2026, 3, 12, 9, 0), false},
        {"repeating without due", TodoRepeat::Weekly, std::nullopt, at(2026, 3, 11, 10, 0), std::nullopt, true},
        {"plain", TodoRepeat::None, ms(2026, 3, 12, 8, 0), at(2026, 3, 11, 10, 0), ms(2026, 3, 12, 8, 0), true},
    };
    for (const Case& c : cases) {
        TeacherTodo todo = draft(c.name, c.due);
        todo.repeatRule = c.rule;
        saved(todo);
        Clock::setFixed(c.now);
        todos().toggleDone(todo.localId);
        const TeacherTodo after = *todos().load(todo.localId);
        EXPECT_EQ(after.dueAt, c.expectedDue) << c.name;
        EXPECT_EQ(after.isDone(), c.expectDone) << c.name;
        EXPECT_EQ(events, QStringList({"changed", "reminders", "calendar"})) << c.name;
        // The list is compared whole, so events of one case must not run into the next.
        events.clear();
    }
}

TEST_F(TodoStoreTest, ToggleDoneReopensWithoutMovingAndRefusesUnknownOrDeletedIds)
{
    TeacherTodo todo = draft("周报", ms(2026, 3, 10, 8, 0));
    todo.repeatRule = TodoRepeat::Weekly;
    // Already completed, so the toggle takes the reopening path: the due time stays at 10 March
    // although the rule is weekly and the time has passed.
    todo.completedAt = ms(2026, 3, 10, 9, 0);
    saved(todo);
    todos().toggleDone(todo.localId);
    const TeacherTodo reopened = *todos().load(todo.localId);
    EXPECT_FALSE(reopened.isDone());
    EXPECT_EQ(reopened.dueAt, todo.dueAt);

    // As a synced row it is only marked by the delete and stays in the table, so the first refusal
    // below covers a deleted row and the second an id that never existed.
    setSyncStatus("teacher_todos", todo.localId, "synced");
    todos().deleteTodo(todo.localId);
    events.clear();
    EXPECT_EQ(messageOf([&] { todos().toggleDone(todo.localId); }), "待办不存在");
    EXPECT_EQ(messageOf([&] { todos().toggleDone("no-such-id"); }), "待办不存在");
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(TodoStoreTest, DeleteRemovesNewRowsAndMarksSyncedOnes)
{
    const TeacherTodo fresh = saved(draft("新建"));
    todos().deleteTodo(fresh.localId);
    // A row still waiting to be created elsewhere can simply vanish; no deletion has to be passed
    // on.
    EXPECT_FALSE(rowState(fresh.localId));
    EXPECT_EQ(events, QStringList({"changed", "remove " + fresh.localId, "reminders", "calendar"}));

    const TeacherTodo changed = saved(draft("改过"));
    // A row with a pending update has been synced before, so it is kept as pending_delete with a
    // raised version, 1 to 2, for the deletion to be synced too.
    setSyncStatus("teacher_todos", changed.localId, "pending_update");
    todos().deleteTodo(changed.localId);
    const RowState marked = *rowState(changed.localId);
    EXPECT_TRUE(marked.deleted);
    EXPECT_EQ(marked.status, "pending_delete");
    EXPECT_EQ(marked.version, 2);
    EXPECT_TRUE(todos().list(true).isEmpty());

    events.clear();
    // Deleting an unknown id is silent and announces nothing, whereas toggling one is an error.
    todos().deleteTodo("no-such-id");
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(TodoStoreTest, WithoutAClassListSaveAndDeleteAskForOne)
{
    // Saved while there is a class, so the delete below names an existing row and its error can
    // only come from the missing class.
    const TeacherTodo todo = saved(draft("备课"));
    leaveWithoutClass();
    EXPECT_EQ(messageOf([] { todos().list(true); }), "请先创建班级");
    EXPECT_EQ(messageOf([&] { todos().save(draft("x")); }), "请先创建班级");
    EXPECT_EQ(messageOf([&] { todos().deleteTodo(todo.localId); }), "请先创建班级");
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(TodoStoreTest, BadgeCountsTodayOverdueAndUndatedUrgentAndListKeepsItsOrder)
{
    auto add = [&](const QString& title, std::optional<qint64> due, bool urgent, bool done) {
        TeacherTodo todo = draft(title, due);
        todo.isUrgent = urgent;
        if (done) {
            todo.completedAt = Clock::nowMs();
        }
        saved(todo);
        // Spaces the creation times a second apart, which is what puts "undated newer" ahead of
        // "undated".
        Clock::advance(1000);
    };
    add("later today", ms(2026, 3, 11, 17, 0), false, false);
    add("overdue", ms(2026, 3, 10, 9, 0), false, false);
    add("urgent undated", std::nullopt, true, false);
    add("urgent next week", ms(2026, 3, 18, 9, 0), true, false);
    add("done overdue", ms(2026, 3, 9, 9, 0), false, true);
    add("undated", std::nullopt, false, false);
    add("undated newer", std::nullopt, false, false);
    // Counted are "later today", "overdue" and "urgent undated". Urgency does not bring in a to-do
    // due next week, and done or plain undated ones stay out.
    EXPECT_EQ(todos().badgeCount(), 3);
    // Open ones come before done ones and urgent before the rest; within those groups dated ones
    // go by due time, ahead of undated ones, which run newest first.
    EXPECT_EQ(titles(todos().list(true)),
              QStringList({"urgent next week", "urgent undated", "overdue", "later today", "undated newer",
                           "undated", "done overdue"}));
    EXPECT_EQ(titles(todos().list(false)).size(), 6);
}

TEST_F(TodoStoreTest, UnknownStoredCodesReadAsNone)
{
    const TeacherTodo todo = saved(draft("备课", ms(2026, 3, 12, 8, 0)));
    // Written with SQL because the model's enums have no value for these codes. An unknown
    // reminder or repeat rule falls back to None instead of failing the load, while the kind is
    // kept and gives its title.
    SQLiteDatabase::shared().execute(
        "UPDATE teacher_todos SET remind = 'soon', repeat_rule = 'monthly', kind = 'visit' WHERE local_id = ?",
        {SQLiteValue::text(todo.localId)});
    const TeacherTodo read = *todos().load(todo.localId);
    EXPECT_EQ(read.remind, TodoRemind::None);
    EXPECT_EQ(read.repeatRule, TodoRepeat::None);
    EXPECT_EQ(read.kindTitle(), "家访/谈话");
}
