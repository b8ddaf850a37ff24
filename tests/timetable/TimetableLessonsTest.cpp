/*
 * Checks how the store keeps lessons: which lessons may share a slot, how text and week lists are
 * normalised, what saving and deleting do to the sync columns, and how swaps, clears and snapshots
 * treat boards. The tests change data through the store and then read it back either through the
 * store or straight from the timetable_lessons row, since sync state and nulls show best there.
 * Where a test needs a state such as synced, it writes that with SQL between two store calls. The
 * posted list gathers change notifications, and the flag passed to saveLesson and clearAllLessons
 * decides whether one is sent.
 */
#include "TimetableFixture.h"
#include "platform/Clock.h"
#include "timetable/TimetableStoreError.h"

#include <gtest/gtest.h>

namespace {

using Rule = TimetableWeekRule;

class TimetableLessonsTest : public TimetableFixture {
protected:
    // Reads one column of one lesson as text. A null comes back as <null> and a missing lesson as
    // <no row>, so a test can tell a row marked as deleted from one that is gone. The column name
    // is spliced into the SQL because an identifier cannot be bound as a parameter, so pass
    // literal names; the id is bound.
    QString column(const QString& name, const QString& localId)
    {
        return db()
            .query(QString("SELECT IFNULL(%1, '<null>') FROM timetable_lessons WHERE local_id = ?").arg(name),
                   {SQLiteValue::text(localId)}, [](const SQLiteRow& row) { return row.text(0); })
            .value(0, "<no row>");
    }
    // Keeps the order in which lessonsAt returns the lessons, so comparisons depend on that order
    // too.
    QStringList slotSubjects(TimetableWeekday day, const QString& period)
    {
        QStringList subjects;
        for (const TimetableLesson& lesson : store().lessonsAt(day, periodTitled(period).localId)) {
            subjects.append(lesson.subject.code());
        }
        return subjects;
    }
};

} // namespace

TEST_F(TimetableLessonsTest, WeeksMayShareASlotOnlyWhenDisjoint)
{
    // Two lessons may share a slot when no week belongs to both. The list 1,3,5-8 holds 6 and 8,
    // so it clashes with even weeks, while 2,4 and 9-12 have no week in common with it.
    const struct {
        Rule stored;
        const char* storedWeeks;
        Rule saved;
        const char* savedWeeks;
        bool accepted;
    } cases[] = {
        {Rule::Every, "", Rule::Odd, "", false},
        {Rule::Every, "", Rule::Custom, "2,4", false},
        {Rule::Even, "", Rule::Every, "", false},
        {Rule::Odd, "", Rule::Even, "", true},
        {Rule::Odd, "", Rule::Odd, "", false},
        {Rule::Custom, "1,3,5-8", Rule::Even, "", false},
        {Rule::Custom, "1,3,5-8", Rule::Custom, "2,4", true},
        {Rule::Custom, "1,3,5-8", Rule::Custom, "9-12", true},
    };
    int row = 0;
    for (const auto& c : cases) {
        // The trace takes the row number before it is raised below, so a failure names the case
        // counted from 0.
        SCOPED_TRACE(row);
        const QString period = row % 2 ? "第2节" : "第3节";
        // The remainder plus one stays within 1 to 5: row 0 gives 1, row 4 gives 5 and row 5 gives
        // 1 again. Together with the alternating period a slot would repeat only after ten rows,
        // so the eight cases use different slots.
        const TimetableWeekday day = TimetableWeekday::fromRawValue(row % 5 + 1).value();
        ++row;
        store().clearAllLessons(false);
        savedLesson(day, period, "math", c.stored, c.storedWeeks);
        const TimetableLesson next = lessonAt(day, period, "english", c.saved, c.savedWeeks);
        // An empty message means the save went through; a refused save yields the text of its
        // error.
        const QString message = messageOf([&] { store().saveLesson(next, false); });
        if (c.accepted) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_EQ(message, "该节次在所选周次已有课程，请改周次或编辑已有课程");
            // A refused save must leave the stored lesson alone in its slot.
            EXPECT_EQ(slotSubjects(day, period), QStringList{"math"});
        }
    }
    // Re-saving a lesson in its own slot never meets itself.
    const TimetableLesson every = savedLesson(TimetableWeekday::Friday, "第4节");
    store().saveLesson(every, false);
    EXPECT_EQ(slotSubjects(TimetableWeekday::Friday, "第4节"), QStringList{"chinese"});
}

TEST_F(TimetableLessonsTest, NormalisesWhatItStores)
{
    // The range 5-8 is written out in the column as 5,6,7,8, so the stored list holds single
    // weeks.
    TimetableLesson lesson = lessonAt(TimetableWeekday::Monday, "第1节", "chinese", Rule::Custom, "1,3,5-8");
    // Text fields are trimmed, and one that holds nothing but white space is stored as null, not
    // as an empty string.
    lesson.classroom = "   ";
    lesson.teacher = " 王老师 ";
    lesson.note = "\n";
    store().saveLesson(lesson, false);
    EXPECT_EQ(column("week_custom", lesson.localId), "1,3,5,6,7,8");
    EXPECT_EQ(column("classroom", lesson.localId), "<null>");
    EXPECT_EQ(column("teacher", lesson.localId), "王老师");
    EXPECT_EQ(column("note", lesson.localId), "<null>");
    EXPECT_EQ(column("board_local_id", lesson.localId), store().currentBoard().localId);

    // The week list is not cleared here, yet the column must become null, because the list has a
    // meaning only under the custom rule.
    lesson.weekRule = Rule::Every;
    store().saveLesson(lesson, false);
    EXPECT_EQ(column("week_custom", lesson.localId), "<null>");

    lesson.weekRule = Rule::Custom;
    lesson.weekCustom = "x";
    EXPECT_EQ(messageOf([&] { store().saveLesson(lesson, false); }), "自定义周次请填写如 1,3,5-8");
    // The rule goes back to every week so that the bad week list cannot be the reason for the next
    // refusal.
    lesson.weekRule = Rule::Every;
    lesson.periodLocalId = "no-such-period";
    EXPECT_EQ(messageOf([&] { store().saveLesson(lesson, false); }), "请选择节次");
    // A period of another board would leave a lesson nobody sees and a period nobody can delete.
    lesson.periodLocalId = store().loadPersonalSnapshot().periods.first().localId;
    EXPECT_EQ(messageOf([&] { store().saveLesson(lesson, false); }), "请选择节次");
    // The three refused saves must not have touched the row, which still points to its first
    // period.
    EXPECT_EQ(column("period_local_id", lesson.localId), periodTitled("第1节").localId);
    // Each save in this test passed false, so nothing was announced.
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(TimetableLessonsTest, SyncBookkeepingOfSavesAndDeletes)
{
    TimetableLesson lesson = savedLesson(TimetableWeekday::Monday, "第1节");
    // Status and version are joined into one string, so pending_create1 reads as status
    // pending_create at version 1.
    EXPECT_EQ(column("sync_status", lesson.localId) + column("sync_version", lesson.localId),
              "pending_create1");
    const QString createdAt = column("created_at", lesson.localId);
    // Puts the row in the state of a lesson that has been synced. Without this the delete would
    // remove the row, as it does for the fresh lesson at the end of the test.
    db().execute("UPDATE timetable_lessons SET sync_status = 'synced' WHERE local_id = ?",
                 {SQLiteValue::text(lesson.localId)});
    // Deleting a synced lesson keeps its row as pending_delete and raises the version from 1 to 2,
    // so the deletion can still be synced.
    store().deleteLesson(lesson.localId);
    EXPECT_EQ(column("sync_status", lesson.localId) + column("sync_version", lesson.localId),
              "pending_delete2");
    EXPECT_EQ(posted.size(), 1);
    // Deleting a lesson that is already deleted, or an id that does not exist, is no error and
    // sends no second notification.
    store().deleteLesson(lesson.localId);
    store().deleteLesson("no-such-lesson");
    EXPECT_EQ(posted.size(), 1);

    // Saving a deleted lesson under its old id brings the row back: deleted_at is cleared, the
    // version goes from 2 to 3 and created_at stays as it was.
    store().saveLesson(lesson, true);
    EXPECT_EQ(column("sync_status", lesson.localId) + column("sync_version", lesson.localId),
              "pending_update3");
    EXPECT_EQ(column("deleted_at", lesson.localId), "<null>");
    EXPECT_EQ(column("created_at", lesson.localId), createdAt);
    EXPECT_EQ(posted.size(), 2);

    const TimetableLesson fresh = savedLesson(TimetableWeekday::Tuesday, "第1节");
    // This lesson is still pending_create, so its row is removed outright instead of being kept as
    // pending_delete.
    store().deleteLesson(fresh.localId);
    EXPECT_EQ(column("local_id", fresh.localId), "<no row>");
}

TEST_F(TimetableLessonsTest, SwapsWholeSlots)
{
    // Odd and even weeks are disjoint, so both lessons fit in one slot, and a swap has to carry
    // both along.
    savedLesson(TimetableWeekday::Monday, "第1节", "math", Rule::Odd);
    savedLesson(TimetableWeekday::Monday, "第1节", "english", Rule::Even);
    store().swapSlots(TimetableWeekday::Monday, periodTitled("第1节").localId, TimetableWeekday::Tuesday,
                      periodTitled("第2节").localId);
    // The target slot was empty, so the source slot is left empty after the exchange.
    EXPECT_TRUE(slotSubjects(TimetableWeekday::Monday, "第1节").isEmpty());
    const QList<TimetableLesson> moved =
        store().lessonsAt(TimetableWeekday::Tuesday, periodTitled("第2节").localId);
    ASSERT_EQ(moved.size(), 2);
    // Subject code and week rule are joined, so mathodd shows that the lesson kept its rule in the
    // move.
    EXPECT_EQ(moved[0].subject.code() + TimetableWeekRules::rawValue(moved[0].weekRule), "mathodd");
    EXPECT_EQ(moved[1].subject.code() + TimetableWeekRules::rawValue(moved[1].weekRule), "englisheven");
    // The swap sends one notification, although it moved two lessons.
    EXPECT_EQ(posted.size(), 1);

    const QString empty = periodTitled("第3节").localId;
    EXPECT_EQ(messageOf([&] {
                  store().swapSlots(TimetableWeekday::Friday, empty, TimetableWeekday::Thursday, empty);
              }),
              "这两节都是空堂，没有可调的课");
    // This slot is empty as well, but the check for two equal slots answers first.
    EXPECT_EQ(messageOf([&] {
                  store().swapSlots(TimetableWeekday::Friday, empty, TimetableWeekday::Friday, empty);
              }),
              "请选择两个不同的节次");
    EXPECT_EQ(posted.size(), 1);
}

TEST_F(TimetableLessonsTest, ClearsOnlyTheCurrentBoard)
{
    const TimetableLesson fresh = savedLesson(TimetableWeekday::Monday, "第1节");
    const TimetableLesson synced = savedLesson(TimetableWeekday::Monday, "第2节");
    // One lesson is made synced and the other stays new, so the clear has to take both ways of
    // deleting.
    db().execute("UPDATE timetable_lessons SET sync_status = 'synced' WHERE local_id = ?",
                 {SQLiteValue::text(synced.localId)});
    const QString classBoard = store().currentBoard().localId;
    // savedLesson writes to the current board, so the board is switched to place a lesson on the
    // personal one and then switched back.
    store().switchBoard(store().loadPersonalSnapshot().board.localId);
    const TimetableLesson personal = savedLesson(TimetableWeekday::Monday, "第1节");
    store().switchBoard(classBoard);
    // Drops what the preparation may have posted, so the next check sees the clear alone.
    posted.clear();

    store().clearAllLessons(false);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(column("local_id", fresh.localId), "<no row>");
    EXPECT_EQ(column("sync_status", synced.localId), "pending_delete");
    // The value <null> also proves that the row still exists, as a missing one would read <no
    // row>.
    EXPECT_EQ(column("deleted_at", personal.localId), "<null>");
    // The board has no live lesson left by now, yet a clear that is asked to notify still posts
    // once.
    store().clearAllLessons(true);
    EXPECT_EQ(posted, QStringList{StoreNotifications::timetableDidChange});
}

TEST_F(TimetableLessonsTest, SnapshotsOfBoards)
{
    // A total of 0 weeks is written past the store; the snapshot must then report 20.
    db().execute("UPDATE timetable_boards SET total_weeks = 0 WHERE owner_user_id = ?",
                 {SQLiteValue::text(classId)});
    // The clock is fixed and moved on between the saves so that each lesson gets its own time. The
    // expected order is by weekday and then by time of saving: english was saved before chinese
    // and stands first on Monday, although its period comes later in the day.
    Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(8, 0)));
    savedLesson(TimetableWeekday::Wednesday, "第1节", "math");
    Clock::advance(1000);
    savedLesson(TimetableWeekday::Monday, "第2节", "english");
    Clock::advance(1000);
    savedLesson(TimetableWeekday::Monday, "第1节", "chinese");
    const TimetableSnapshot snapshot = store().loadSnapshot(store().currentBoard().localId);
    EXPECT_EQ(snapshot.settings.totalWeeks, 20);
    QStringList order;
    for (const TimetableLesson& lesson : snapshot.allLessons) {
        order.append(lesson.subject.code());
    }
    EXPECT_EQ(order, (QStringList{"english", "chinese", "math"}));
    EXPECT_EQ(snapshot.periods.first().title, "早读");
    EXPECT_EQ(snapshot.periods.last().title, "课后延时");

    const TimetableSnapshot personal = store().loadPersonalSnapshot();
    EXPECT_EQ(personal.board.kind, TimetableBoardKind::Personal);
    EXPECT_TRUE(personal.allLessons.isEmpty());
    // Loading the personal snapshot must not change which board is current.
    EXPECT_EQ(store().currentBoard().kind, TimetableBoardKind::ClassBoard);

    const TimetableBoard custom = store().createCustomBoard("临时");
    db().execute("UPDATE timetable_boards SET sync_status = 'synced' WHERE local_id = ?",
                 {SQLiteValue::text(custom.localId)});
    store().deleteBoard(custom.localId);
    // A deleted board cannot be loaded by its old id; the call fails with a message instead of
    // giving an empty snapshot.
    EXPECT_EQ(messageOf([&] { store().loadSnapshot(custom.localId); }), "课程不存在");
}
