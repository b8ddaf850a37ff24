/*
 * Tests how the timetable store keeps several boards per class: seeding the two built-in ones,
 * taking over a timetable from before boards existed, repairing gaps, and creating, switching,
 * renaming and deleting boards. The term settings live on each board and are mirrored in the
 * class's timetable_settings row, so many tests compare both through settingsRow(). dump() shows
 * that a call changed nothing, and posted that it notified nobody. The helpers work with classId,
 * so a test that switches to another class has to reassign it.
 */
#include "TimetableFixture.h"
#include "platform/UserDefaults.h"
#include "timetable/TimetableStoreError.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

class TimetableBoardsTest : public TimetableFixture {
protected:
    // listBoards() seeds or repairs the boards first, so a built-in kind is expected to be found.
    // If it is not, the test is marked as failed and goes on with a default board.
    TimetableBoard boardOfKind(TimetableBoardKind kind)
    {
        for (const TimetableBoard& board : store().listBoards()) {
            if (board.kind == kind) {
                return board;
            }
        }
        ADD_FAILURE() << "no such board";
        return {};
    }

    // Gives days, start, weeks and week override as one string, such as "5,,20,0" when no start
    // date is set. In SQL a NULL in one column would make the whole string NULL.
    QString settingsRow()
    {
        return db()
            .query("SELECT weekday_count || ',' || term_start_date || ',' || total_weeks || ',' || "
                   "current_week_override FROM timetable_settings WHERE owner_user_id = ?",
                   {SQLiteValue::text(classId)}, [](const SQLiteRow& row) { return row.text(0); })
            .value(0);
    }

    // Every row the store keeps for the class, to prove that a call changed nothing.
    QStringList dump()
    {
        // The fixed order makes two dumps comparable. The queries do not filter by class and take
        // every column, so a stray change to another class or to a time or version shows up too.
        QStringList rows;
        for (const char* sql : {"SELECT * FROM timetable_boards ORDER BY local_id",
                                "SELECT * FROM timetable_periods ORDER BY local_id",
                                "SELECT * FROM timetable_lessons ORDER BY local_id",
                                "SELECT * FROM timetable_settings ORDER BY owner_user_id"}) {
            db().queryRows(sql, {}, [&rows](const SQLiteRow& row) {
                rows.append(
                    QString::fromUtf8(QJsonDocument(row.jsonDictionary()).toJson(QJsonDocument::Compact)));
            });
        }
        return rows;
    }

    // Writes a timetable in the old layout, past the store: its periods and lesson have an empty
    // board id. Without periods just the settings row is inserted. It has to run before the first
    // store call for the class, which would seed new boards.
    void insertLegacy(int days, const QString& start, int weeks, int override, bool withPeriods = true)
    {
        // The odd update time 111 lets a test recognise that it was carried over to the class
        // board.
        db().execute(
            "INSERT INTO timetable_settings (owner_user_id, weekday_count, term_start_date, total_weeks, "
            "current_week_override, updated_at) VALUES (?, ?, ?, ?, ?, 111)",
            {SQLiteValue::text(classId), SQLiteValue::integer(days), SQLiteValue::exactText(start),
             SQLiteValue::integer(weeks), SQLiteValue::integer(override)});
        if (!withPeriods) {
            return;
        }
        // Two periods, where a seeded board gets twelve, so the counts tell moved periods from
        // default ones.
        for (int i = 1; i <= 2; ++i) {
            db().execute(
                "INSERT INTO timetable_periods (local_id, owner_user_id, board_local_id, sort_order, title, "
                "start_time, end_time, created_at, updated_at) VALUES (?, ?, '', ?, ?, '08:00', '08:40', 1, "
                "1)",
                {SQLiteValue::text(QString("old-p%1").arg(i)), SQLiteValue::text(classId),
                 SQLiteValue::integer(i), SQLiteValue::text(QString("旧第%1节").arg(i))});
        }
        db().execute("INSERT INTO timetable_lessons (local_id, owner_user_id, board_local_id, weekday, "
                     "period_local_id, subject, created_at, updated_at, sync_status, sync_version) "
                     "VALUES ('old-l', ?, '', 1, 'old-p1', 'math', 1, 1, 'synced', 3)",
                     {SQLiteValue::text(classId)});
    }

    static QString messageOfSave(const TimetableSettings& settings)
    {
        return messageOf([&] { store().saveSettings(settings); });
    }
};

} // namespace

TEST_F(TimetableBoardsTest, FirstCallSeedsTheTwoBuiltInBoardsSilently)
{
    // On a class without boards this read is what creates them.
    const QList<TimetableBoard> boards = store().listBoards();
    ASSERT_EQ(boards.size(), 2);
    EXPECT_EQ(boards[0].title, "班级课表");
    EXPECT_EQ(boards[0].kind, TimetableBoardKind::ClassBoard);
    EXPECT_EQ(boards[0].sortOrder, 0);
    EXPECT_TRUE(boards[0].isCurrent);
    EXPECT_EQ(boards[1].title, "个人课表");
    EXPECT_EQ(boards[1].sortOrder, 1);
    EXPECT_FALSE(boards[1].isCurrent);
    const QStringList expected{"早读 07:30–08:00",  "第1节 08:00–08:40", "第2节 08:50–09:30",
                               "第3节 09:50–10:30", "第4节 10:40–11:20", "午餐 11:20–12:00",
                               "午休 12:00–14:00",  "第5节 14:00–14:40", "第6节 14:50–15:30",
                               "第7节 15:40–16:20", "第8节 16:30–17:10", "课后延时 17:10–18:00"};
    for (const TimetableBoard& board : boards) {
        EXPECT_EQ(board.settings().weekdayCount, 5);
        EXPECT_EQ(board.termStartDate, "");
        EXPECT_EQ(board.totalWeeks, 20);
        EXPECT_EQ(board.currentWeekOverride, 0);
        QStringList shown;
        int order = 0;
        for (const TimetablePeriod& period : store().listPeriods(board.localId)) {
            shown.append(period.title + " " + period.startTime + "–" + period.endTime);
            // Periods are numbered from 1, while boards start at 0.
            EXPECT_EQ(period.sortOrder, ++order);
            EXPECT_EQ(period.colorHex, 0u);
        }
        EXPECT_EQ(shown, expected);
    }
    // Two boards with twelve periods each make 24 different ids: the boards do not share period
    // rows.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT local_id) FROM timetable_periods"), 24);
    EXPECT_EQ(settingsRow(), "5,,20,0");
    // Seeding writes to the database but is not a change by the user, so nothing is posted.
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(TimetableBoardsTest, LegacyTimetableMovesOntoTheClassBoardOnce)
{
    insertLegacy(6, "2024-09-02", 18, 3);
    // Both boards take over the old term settings. The two old periods and the lesson go to the
    // class board alone, and the personal one gets the twelve defaults.
    store().ensureReady();
    const TimetableBoard classBoard = boardOfKind(TimetableBoardKind::ClassBoard);
    const TimetableBoard personal = boardOfKind(TimetableBoardKind::Personal);
    for (const TimetableBoard& board : {classBoard, personal}) {
        EXPECT_EQ(board.weekdayCount, 6);
        EXPECT_EQ(board.termStartDate, "2024-09-02");
        EXPECT_EQ(board.totalWeeks, 18);
        EXPECT_EQ(board.currentWeekOverride, 3);
    }
    EXPECT_EQ(classBoard.updatedAt, 111);
    EXPECT_EQ(store().listPeriods(classBoard.localId).size(), 2);
    EXPECT_EQ(store().listLessons(classBoard.localId).size(), 1);
    EXPECT_EQ(store().listPeriods(personal.localId).size(), 12);
    EXPECT_EQ(settingsRow(), "6,2024-09-02,18,3");
    const QStringList before = dump();
    // Taking over must happen once; a second call may not alter a single column.
    store().ensureReady();
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(TimetableBoardsTest, LegacySettingsAreBoundedAndPeriodsDefaulted)
{
    // Days are kept within 5 to 7, so 3 becomes 5 and 9 becomes 7. Zero weeks turn into the
    // default 20 and 55 are cut to 40, while a negative override becomes 0.
    const struct {
        int days, weeks, override;
        QString expected;
    } cases[] = {{3, 0, -2, "5,,20,0"}, {9, 55, 2, "7,,40,2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Each case needs a class that has no boards yet, because old settings are not taken over
        // once board rows exist. classId is reassigned so that the helpers write and read for that
        // class.
        classId = switchToNewClass("班" + c.expected);
        insertLegacy(c.days, "", c.weeks, c.override, false);
        const TimetableBoard board = store().currentBoard();
        EXPECT_EQ(board.kind, TimetableBoardKind::ClassBoard);
        EXPECT_EQ(settingsRow(), c.expected);
        EXPECT_EQ(store().listPeriods(board.localId).size(), 12);
    }
}

TEST_F(TimetableBoardsTest, RepairsSeedsAndPicksTheCurrentBoard)
{
    // Only deleted boards: no upgrade of the legacy row, fresh built-ins.
    insertLegacy(6, "2024-09-02", 18, 3, false);
    db().execute(
        "INSERT INTO timetable_boards (local_id, owner_user_id, title, kind, created_at, updated_at, "
        "deleted_at, sync_status) VALUES ('dead', ?, '旧', 'class', 1, 1, 5, 'pending_delete')",
        {SQLiteValue::text(classId)});
    // 5 is the default; 6 would mean that the old row had been taken over after all.
    EXPECT_EQ(store().currentBoard().weekdayCount, 5);
    EXPECT_EQ(store().listBoards().size(), 2);

    // A missing personal board comes back, not current.
    const QString personalId = boardOfKind(TimetableBoardKind::Personal).localId;
    // Both deletions go past the store, so it learns of the missing board only on the next read.
    db().execute("DELETE FROM timetable_periods WHERE board_local_id = ?", {SQLiteValue::text(personalId)});
    db().execute("DELETE FROM timetable_boards WHERE local_id = ?", {SQLiteValue::text(personalId)});
    const TimetableBoard personal = boardOfKind(TimetableBoardKind::Personal);
    EXPECT_NE(personal.localId, personalId);
    // The new board takes the old place in the order, but gets a new id and its own default
    // periods.
    EXPECT_EQ(personal.sortOrder, 1);
    EXPECT_FALSE(personal.isCurrent);
    EXPECT_EQ(store().listPeriods(personal.localId).size(), 12);
    EXPECT_EQ(store().currentBoard().kind, TimetableBoardKind::ClassBoard);

    // No current board: the lowest sort order becomes current, its time untouched.
    db().execute("UPDATE timetable_boards SET is_current = 0, updated_at = 77 WHERE owner_user_id = ?",
                 {SQLiteValue::text(classId)});
    const TimetableBoard current = store().currentBoard();
    EXPECT_EQ(current.kind, TimetableBoardKind::ClassBoard);
    EXPECT_EQ(current.updatedAt, 77);
    // None of these repairs may post, although they write to the database.
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(TimetableBoardsTest, CreatesCustomBoardsWithTheCurrentTerm)
{
    EXPECT_EQ(messageOf([] { store().createCustomBoard(" \n "); }), "请填写课表名称");
    // All four values differ from the defaults, so finding them on the new board proves that they
    // were copied from the current one.
    TimetableSettings term = store().currentBoard().settings();
    term.weekdayCount = 6;
    term.termStartDate = "2025-02-17";
    term.totalWeeks = 18;
    term.currentWeekOverride = 3;
    store().saveSettings(term);
    posted.clear();

    const TimetableBoard board = store().createCustomBoard("期中课表 ");
    EXPECT_EQ(posted, QStringList{StoreNotifications::timetableDidChange});
    EXPECT_EQ(board.title, "期中课表");
    EXPECT_EQ(board.kind, TimetableBoardKind::Custom);
    // The built-in boards hold 0 and 1, so the first custom board gets 2 and the next one 3.
    EXPECT_EQ(board.sortOrder, 2);
    EXPECT_EQ(board.weekdayCount, 6);
    EXPECT_EQ(board.termStartDate, "2025-02-17");
    EXPECT_EQ(board.totalWeeks, 18);
    EXPECT_EQ(board.currentWeekOverride, 3);
    // Creating a board also switches to it, and the flag must leave the former board: one current
    // row in the whole table.
    EXPECT_EQ(store().currentBoard().localId, board.localId);
    EXPECT_EQ(count("SELECT COUNT(*) FROM timetable_boards WHERE is_current = 1"), 1);
    EXPECT_EQ(store().listPeriods(board.localId).size(), 12);
    // A new board gets the default periods but starts without lessons.
    EXPECT_EQ(store().listLessons(board.localId).size(), 0);
    EXPECT_EQ(store().createCustomBoard("第三个").sortOrder, 3);
}

TEST_F(TimetableBoardsTest, DeletesOnlyCustomBoardsOfTheClass)
{
    for (const TimetableBoardKind kind : {TimetableBoardKind::ClassBoard, TimetableBoardKind::Personal}) {
        const QString id = boardOfKind(kind).localId;
        EXPECT_EQ(messageOf([&] { store().deleteBoard(id); }), "班级课表和个人课表不能删除");
    }
    // An id that exists nowhere is ignored, unlike the board of another class at the end of this
    // test, which is an error.
    store().deleteBoard("no-such-board");
    EXPECT_TRUE(posted.isEmpty());

    // The new board is current at once, so the lesson saved next lands on it and has to disappear
    // with it.
    const TimetableBoard custom = store().createCustomBoard("兴趣课");
    savedLesson(TimetableWeekday::Monday, "第1节");
    // Read before the deletion: the class board becomes current afterwards, and the settings row
    // has to match its term.
    TimetableSettings term = boardOfKind(TimetableBoardKind::ClassBoard).settings();
    posted.clear();
    store().deleteBoard(custom.localId);
    EXPECT_EQ(posted, QStringList{StoreNotifications::timetableDidChange});
    // This board was not synced, so its row is removed outright together with its periods and
    // lessons.
    EXPECT_EQ(count("SELECT COUNT(*) FROM timetable_boards WHERE local_id = ?",
                    {SQLiteValue::text(custom.localId)}),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM timetable_periods WHERE board_local_id = ?",
                    {SQLiteValue::text(custom.localId)}),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM timetable_lessons"), 0);
    EXPECT_EQ(store().currentBoard().kind, TimetableBoardKind::ClassBoard);
    EXPECT_EQ(settingsRow(), QString("%1,%2,%3,%4")
                                 .arg(term.weekdayCount)
                                 .arg(term.termStartDate)
                                 .arg(term.totalWeeks)
                                 .arg(term.currentWeekOverride));

    // A synced board stays as a marked row.
    const TimetableBoard synced = store().createCustomBoard("已同步");
    // The board now counts as synced, so its deletion has to leave a marked row behind, which
    // listBoards() no longer returns.
    db().execute("UPDATE timetable_boards SET sync_status = 'synced' WHERE local_id = ?",
                 {SQLiteValue::text(synced.localId)});
    store().deleteBoard(synced.localId);
    EXPECT_EQ(text("SELECT sync_status FROM timetable_boards WHERE local_id = ?",
                   {SQLiteValue::text(synced.localId)}),
              "pending_delete");
    EXPECT_EQ(store().listBoards().size(), 2);

    // Boards of another class.
    const TimetableBoard foreign = store().createCustomBoard("别班");
    // From here the board exists but belongs to a class that is not current. Every call that takes
    // its id must refuse it and post nothing.
    classId = switchToNewClass("二班");
    posted.clear();
    EXPECT_EQ(messageOf([&] { store().deleteBoard(foreign.localId); }), "课程不存在");
    EXPECT_EQ(messageOf([&] { store().renameBoard(foreign.localId, "改"); }), "课程不存在");
    EXPECT_EQ(messageOf([&] { store().switchBoard(foreign.localId); }), "课程不存在");
    EXPECT_EQ(messageOf([&] { store().loadSnapshot(foreign.localId); }), "课程不存在");
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(TimetableBoardsTest, SwitchesAndRenamesBoards)
{
    // This copy is taken before any change; its syncVersion is the base for the count below.
    const TimetableBoard personal = boardOfKind(TimetableBoardKind::Personal);
    store().switchBoard(personal.localId);
    EXPECT_EQ(store().currentBoard().localId, personal.localId);
    // A switch marks the board changed whatever its state.
    EXPECT_EQ(text("SELECT sync_status FROM timetable_boards WHERE local_id = ?",
                   {SQLiteValue::text(personal.localId)}),
              "pending_update");
    // Choosing the current board again still writes and posts.
    store().switchBoard(personal.localId);
    EXPECT_EQ(posted.size(), 2);
    EXPECT_EQ(messageOf([&] { store().renameBoard(personal.localId, "  "); }), "请填写课表名称");
    store().renameBoard(personal.localId, " 我的课 ");
    EXPECT_EQ(store().currentBoard().title, "我的课");
    // Two switches and one rename make three steps. The refused blank title adds neither a version
    // nor a notification.
    EXPECT_EQ(store().currentBoard().syncVersion, personal.syncVersion + 3);
    EXPECT_EQ(posted.size(), 3);
}

TEST_F(TimetableBoardsTest, SavesBoundedTermSettings)
{
    // Values out of range are corrected, not refused: 4 days become 5, 45 weeks become 40. The
    // override may not exceed the number of weeks, so 25 with 18 weeks becomes 18, and -1 becomes
    // 0.
    const struct {
        int days, weeks, override;
        const char* start;
        const char* stored;
    } cases[] = {
        {4, 0, 0, "", "5,,20,0"},
        {8, 45, -1, "2025-09-01", "7,2025-09-01,40,0"},
        {6, 18, 25, "2025-09-01", "6,2025-09-01,18,18"},
    };
    for (const auto& c : cases) {
        TimetableSettings settings;
        settings.weekdayCount = c.days;
        settings.totalWeeks = c.weeks;
        settings.currentWeekOverride = c.override;
        settings.termStartDate = c.start;
        store().saveSettings(settings);
        EXPECT_EQ(settingsRow(), c.stored);
        // The board and the settings row must agree after every save, so both are held against the
        // same string.
        const TimetableSettings board = store().currentBoard().settings();
        EXPECT_EQ(QString("%1,%2,%3,%4")
                      .arg(board.weekdayCount)
                      .arg(board.termStartDate)
                      .arg(board.totalWeeks)
                      .arg(board.currentWeekOverride),
                  c.stored);
    }
    EXPECT_EQ(posted.size(), 3);
    const QStringList before = dump();
    TimetableSettings slashed;
    // An empty start date was accepted above, but one that is given needs dashes. The date is
    // checked before anything is written, as the unchanged dump shows.
    slashed.termStartDate = "2025/09/01";
    EXPECT_EQ(messageOfSave(slashed), "开学日格式需为 yyyy-MM-dd");
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(posted.size(), 3);
}

TEST_F(TimetableBoardsTest, FewerDaysMarkTheWeekendLessonsDeletedForGood)
{
    // Opens the weekend first, so that going back to five days has lessons to take away.
    store().saveWeekdayCount(7);
    const TimetableLesson saturday = savedLesson(TimetableWeekday::Saturday, "第1节");
    const TimetableLesson sunday = savedLesson(TimetableWeekday::Sunday, "第2节");
    savedLesson(TimetableWeekday::Friday, "第1节");
    store().saveWeekdayCount(5);
    EXPECT_EQ(store().currentBoard().weekdayCount, 5);
    // The rows stay in the table and are marked, so the deletion can still be synced.
    for (const TimetableLesson& lesson : {saturday, sunday}) {
        EXPECT_EQ(text("SELECT sync_status FROM timetable_lessons WHERE local_id = ?",
                       {SQLiteValue::text(lesson.localId)}),
                  "pending_delete");
    }
    // 9 is cut to 7. The weekend is open again, but its two lessons do not come back; the one from
    // Friday is left.
    store().saveWeekdayCount(9);
    EXPECT_EQ(store().currentBoard().weekdayCount, 7);
    EXPECT_EQ(store().listLessons(store().currentBoard().localId).size(), 1);
}

TEST_F(TimetableBoardsTest, EveryOperationNeedsAClass)
{
    // An empty key means that no class is chosen.
    UserDefaults::standard().setValue(ClassStore::currentClassKey, "");
    // The arguments are mostly made up, such as the id "x" or an empty lesson. The same message
    // for all of them shows that the class is checked before the arguments.
    const std::function<void()> operations[] = {
        [] { store().ensureReady(); },
        [] { store().listBoards(); },
        [] { store().currentBoard(); },
        [] { store().switchBoard("x"); },
        [] { store().createCustomBoard("x"); },
        [] { store().saveSettings({}); },
        [] { store().saveWeekdayCount(6); },
        [] { store().listPeriods("x"); },
        [] { store().addPeriod("第9节", "18:00", "18:40", "", 0); },
        [] { store().restoreDefaultPeriods(); },
        [] { store().lessonsAt(TimetableWeekday::Monday, "x"); },
        [] { store().saveLesson({}, true); },
        [] { store().deleteLesson("x"); },
        [] { store().clearAllLessons(true); },
        [] { store().loadSnapshot("x"); },
        [] { store().loadPersonalSnapshot(); },
    };
    for (const auto& operation : operations) {
        EXPECT_EQ(messageOf(operation), "请先创建班级");
    }
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(TimetableBoardsTest, AWriteInsideAFailedOuterTransactionLeavesNoTrace)
{
    // Seeds the boards before the dump, so that it shows a class in its normal state and not one
    // without boards.
    store().ensureReady();
    const QStringList before = dump();
    EXPECT_EQ(messageOf([] {
                  // Both store calls succeed by themselves and the error comes after them. Their
                  // writes must belong to the outer transaction, or the board and the seven days
                  // would remain.
                  SQLiteDatabase::shared().transaction([] {
                      store().createCustomBoard("草稿");
                      store().saveWeekdayCount(7);
                      throw TimetableStoreError::invalid("外层失败");
                  });
              }),
              "外层失败");
    EXPECT_EQ(dump(), before);
    // Creating a board normally posts, so the notification has to wait for the outermost commit
    // and be dropped when that fails.
    EXPECT_TRUE(posted.isEmpty());
}
