/*
 * Exercises SwapStore against a real database: which swap records it accepts, what it writes to
 * swap_changes, and how a save with the second argument true also changes the weekly timetable.
 * The tests build records with change(), save them, then read the raw row through column() and the
 * lessons through slot(). Posted notifications gather in the shared list posted, which has to be
 * cleared after any setup step that posts. Dates are chosen around a fixed today, Wednesday
 * 2025-03-05, in a term that starts two days earlier.
 */
#include "timetable/SwapStore.h"

#include "TimetableFixture.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

// 2025-03-03 is a Monday; with the term starting then, 2025-03-05 lies in week 1 (odd).
class SwapStoreTest : public TimetableFixture {
protected:
    void SetUp() override
    {
        TimetableFixture::SetUp();
        // The banner test depends on what today is, and stored times move only when a test
        // advances the clock.
        Clock::setFixed(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        TimetableSettings term = store().currentBoard().settings();
        term.termStartDate = "2025-03-03";
        store().saveSettings(term);
        // Saving the term posts as well, so the list is emptied for the tests to start from
        // nothing.
        posted.clear();
    }

    static SwapStore& swaps() { return SwapStore::shared(); }

    // Takes period titles and turns them into the local ids a record stores. An empty fromPeriod
    // stays an empty id and a missing toPeriod stays unset, so that the validation cases can leave
    // a period unchosen.
    SwapChange change(SwapKind kind, const QString& fromDate, const QString& fromPeriod,
                      const std::optional<QString>& toDate = std::nullopt,
                      const std::optional<QString>& toPeriod = std::nullopt)
    {
        SwapChange result = SwapChange::blank(kind);
        result.fromDate = fromDate;
        result.fromPeriodId = fromPeriod.isEmpty() ? QString() : periodTitled(fromPeriod).localId;
        result.toDate = toDate;
        result.toPeriodId = toPeriod ? std::optional(periodTitled(*toPeriod).localId) : std::nullopt;
        return result;
    }

    // The column name is spliced into the SQL because a name cannot be bound as a parameter.
    // '<null>' and '<no row>' keep an empty column apart from a record that was not written.
    // Numbers come back as text, so a status and version can be joined and compared as one string,
    // such as "pending_create1".
    QString column(const QString& name, const QString& localId)
    {
        return db()
            .query(QString("SELECT IFNULL(%1, '<null>') FROM swap_changes WHERE local_id = ?").arg(name),
                   {SQLiteValue::text(localId)}, [](const SQLiteRow& row) { return row.text(0); })
            .value(0, "<no row>");
    }

    // Lists what the weekly timetable holds in a slot, odd-week and even-week lessons alike. A
    // lesson with a teacher reads as "music/李", one without as "music".
    QStringList slot(TimetableWeekday day, const QString& period)
    {
        QStringList subjects;
        for (const TimetableLesson& lesson : store().lessonsAt(day, periodTitled(period).localId)) {
            subjects.append(lesson.subject.code() + (lesson.teacher ? "/" + *lesson.teacher : QString()));
        }
        return subjects;
    }

    // The order matters: the swap notification is expected before the timetable one.
    const QStringList bothPosts{StoreNotifications::swapDidChange, StoreNotifications::timetableDidChange};
};

} // namespace

TEST_F(SwapStoreTest, ValidatesARecordBeforeWriting)
{
    // An empty message marks a record that must be accepted. Sunday 2025-03-09 is refused on a
    // six-day board and accepted on a seven-day one, while Saturday 2025-03-08 passes even with
    // five days. The unpadded "2025-3-5" gets the Sunday message too. A move from 3/5 to 3/12 in
    // the same period is fine here, because the dates differ and nothing is written to the weekly
    // timetable.
    const struct {
        SwapKind kind;
        const char* from;
        const char* fromPeriod;
        std::optional<QString> to;
        std::optional<QString> toPeriod;
        int days;
        const char* message;
    } cases[] = {
        {SwapKind::Swap, "", "第1节", "2025-03-06", "第1节", 5, "请选择原课日期"},
        {SwapKind::Swap, "2025-03-05", "", "2025-03-06", "第1节", 5, "请选择原课节次"},
        {SwapKind::Cover, "2025-03-09", "第1节", {}, {}, 6, "周日没有排课，请改选工作日"},
        {SwapKind::Cover, "2025-3-5", "第1节", {}, {}, 6, "周日没有排课，请改选工作日"},
        {SwapKind::Cover, "2025-03-09", "第1节", {}, {}, 7, ""},
        {SwapKind::Cancel, "2025-03-08", "第1节", {}, {}, 5, ""},
        {SwapKind::Swap, "2025-03-05", "第1节", {}, "第1节", 5, "请选择目标日期"},
        {SwapKind::Swap, "2025-03-05", "第1节", " ", "第1节", 5, "请选择目标日期"},
        {SwapKind::Move, "2025-03-05", "第1节", "2025-03-09", "第1节", 5, "目标日期是周日，请改选工作日"},
        {SwapKind::Swap, "2025-03-05", "第1节", "2025-03-06", {}, 5, "请选择目标节次"},
        {SwapKind::Swap, "2025-03-05", "第1节", "2025-03-05", "第1节", 5, "请选择两个不同的节次"},
        {SwapKind::Move, "2025-03-05", "第1节", "2025-03-12", "第1节", 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.message);
        // The number of days decides whether a Sunday is allowed, so it is set before the save;
        // its own notification is then cleared away.
        store().saveWeekdayCount(c.days);
        posted.clear();
        const SwapChange record = change(c.kind, c.from, c.fromPeriod, c.to, c.toPeriod);
        EXPECT_EQ(messageOf([&] { swaps().save(record, false); }), QString::fromUtf8(c.message));
        // A refused record must leave neither a row nor a notification, an accepted one both.
        EXPECT_EQ(column("kind", record.localId), *c.message ? "<no row>" : SwapKinds::rawValue(c.kind));
        EXPECT_EQ(posted, *c.message ? QStringList() : bothPosts);
    }
}

// Each record is given fields its kind has no use for: a target on the cover, a teacher on the
// swap. They must be stored as NULL instead of being kept or refused.
TEST_F(SwapStoreTest, StoresOnlyWhatTheKindUses)
{
    SwapChange cover = change(SwapKind::Cover, "2025-03-05", "第1节", "2025-03-06", "第2节");
    cover.coverTeacher = " 李 ";
    cover.coverSubject = Subject::math();
    // Nothing is left after trimming, so the column becomes NULL and not an empty string.
    cover.reason = " \n ";
    swaps().save(cover, false);
    EXPECT_EQ(column("to_date", cover.localId) + column("to_period_id", cover.localId), "<null><null>");
    EXPECT_EQ(column("cover_teacher", cover.localId), "李");
    EXPECT_EQ(column("cover_subject", cover.localId), "math");
    EXPECT_EQ(column("reason", cover.localId), "<null>");

    // The target date is trimmed as well; with the line break kept it would no longer be a plain
    // date.
    SwapChange swap = change(SwapKind::Swap, "2025-03-05", "第1节", " 2025-03-06\n", "第2节");
    swap.coverTeacher = "李";
    swap.reason = " 教研活动 ";
    swaps().save(swap, false);
    EXPECT_EQ(column("to_date", swap.localId), "2025-03-06");
    EXPECT_EQ(column("cover_teacher", swap.localId) + column("cover_subject", swap.localId), "<null><null>");
    EXPECT_EQ(column("reason", swap.localId), "教研活动");
}

// Follows one record through its sync states. Three saves give versions 1, 2 and 3 and stay
// pending_create, as the row was not synced in between; after the sync the fourth gives
// pending_update and version 4.
TEST_F(SwapStoreTest, VersionsAndDeletions)
{
    // The second save cancels this lesson in the weekly timetable, which is refused for an empty
    // slot.
    savedLesson(TimetableWeekday::Wednesday, "第1节");
    SwapChange record = change(SwapKind::Cancel, "2025-03-05", "第1节");
    swaps().save(record, false);
    EXPECT_EQ(column("sync_status", record.localId) + column("sync_version", record.localId),
              "pending_create1");
    swaps().save(record, true);
    const QString applied = column("applied_weekly_at", record.localId);
    EXPECT_NE(applied, "<null>");
    // The record is the test's own copy and was not loaded again, so the time of the weekly write
    // has to be kept from the stored row. Saving without the switch must not erase it.
    swaps().save(record, false);
    EXPECT_EQ(column("sync_status", record.localId) + column("sync_version", record.localId),
              "pending_create3");
    EXPECT_EQ(column("applied_weekly_at", record.localId), applied);
    // Puts the row in the state of a finished sync, which makes the next save an update.
    db().execute("UPDATE swap_changes SET sync_status = 'synced'");
    swaps().save(record, false);
    EXPECT_EQ(column("sync_status", record.localId) + column("sync_version", record.localId),
              "pending_update4");
    // Each save delivered the pair once, even the one that changed the timetable.
    EXPECT_EQ(posted, bothPosts + bothPosts + bothPosts + bothPosts);

    const QString createdAt = column("created_at", record.localId);
    posted.clear();
    // The row is past pending_create, so it is marked as deleted and stays in the table.
    swaps().deleteChange(record.localId);
    EXPECT_EQ(column("sync_status", record.localId), "pending_delete");
    EXPECT_EQ(posted, bothPosts);
    // Moves time on, so that a newly made created_at would differ from the old one. Saving a
    // record that is marked deleted revives its row: the version starts at 1 again, but the
    // creation time is kept.
    Clock::advance(5000);
    swaps().save(record, false);
    EXPECT_EQ(column("sync_status", record.localId) + column("sync_version", record.localId),
              "pending_create1");
    EXPECT_EQ(column("created_at", record.localId), createdAt);

    posted.clear();
    // The revived row is pending_create once more, so this time the deletion removes it
    // altogether.
    swaps().deleteChange(record.localId);
    EXPECT_EQ(column("local_id", record.localId), "<no row>");
    swaps().deleteChange("no-such-record");
    // One pair for the real deletion; the unknown id is ignored without an error or a
    // notification.
    EXPECT_EQ(posted, bothPosts);
    EXPECT_TRUE(swaps().list().isEmpty());
}

TEST_F(SwapStoreTest, WritesIntoTheWeeklyTimetable)
{
    savedLesson(TimetableWeekday::Wednesday, "第2节", "math");
    savedLesson(TimetableWeekday::Thursday, "第3节", "english");
    // Wednesday's maths and Thursday's English change places for every week, so Wednesday 第2节
    // stays filled and serves as the source of the move further down.
    swaps().save(change(SwapKind::Swap, "2025-03-05", "第2节", "2025-03-06", "第3节"), true);
    EXPECT_EQ(slot(TimetableWeekday::Wednesday, "第2节"), QStringList{"english"});
    EXPECT_EQ(slot(TimetableWeekday::Thursday, "第3节"), QStringList{"math"});

    // These records fail because they are to be written into the weekly timetable. 3/3 and 3/10
    // are different dates but both Mondays, so there they are one and the same slot. The other
    // three point at Friday slots that have no lesson yet.
    const struct {
        SwapChange record;
        const char* message;
    } refused[] = {
        {change(SwapKind::Swap, "2025-03-03", "第1节", "2025-03-10", "第1节"), "请选择两个不同的节次"},
        {change(SwapKind::Move, "2025-03-07", "第1节", "2025-03-07", "第4节"),
         "这两节都是空堂，没有可调的课"},
        {change(SwapKind::Cover, "2025-03-07", "第1节"), "这一节在周课表里是空堂，无法代课写入"},
        {change(SwapKind::Cancel, "2025-03-07", "第1节"), "这一节在周课表里是空堂，没有可停的课"},
    };
    posted.clear();
    for (const auto& r : refused) {
        EXPECT_EQ(messageOf([&] { swaps().save(r.record, true); }), QString::fromUtf8(r.message));
        EXPECT_EQ(column("local_id", r.record.localId), "<no row>");
    }
    // 3/7 lies in week 1, an odd week, so this lesson occupies the target of the move below.
    savedLesson(TimetableWeekday::Friday, "第4节", "music", TimetableWeekRule::Odd);
    posted.clear();
    EXPECT_EQ(messageOf([&] {
                  swaps().save(change(SwapKind::Move, "2025-03-05", "第2节", "2025-03-07", "第4节"), true);
              }),
              "目标节次已有课。要互换请改用「对调」，或改选空堂");
    EXPECT_TRUE(posted.isEmpty());
    // Without the switch the record alone is kept.
    const SwapChange cover = change(SwapKind::Cover, "2025-03-07", "第1节");
    // The same empty slot was refused above with the switch on.
    swaps().save(cover, false);
    EXPECT_EQ(column("applied_weekly_at", cover.localId), "<null>");
}

// The labels are stored with the record when it is saved. An edit may rebuild a label only for a
// slot that changed, so that the record goes on describing the lesson it was made for.
TEST_F(SwapStoreTest, AnEditedSwapTakesTheLabelsOfTheSlotsItMovesTo)
{
    // Both lessons are kept in variables because the loop saves them again with other subjects.
    TimetableLesson wednesday = savedLesson(TimetableWeekday::Wednesday, "第2节", "math");
    TimetableLesson thursday = savedLesson(TimetableWeekday::Thursday, "第3节", "english");
    savedLesson(TimetableWeekday::Friday, "第2节", "music");
    savedLesson(TimetableWeekday::Friday, "第3节", "physics");
    const QString wednesdayMath = "3/5 周三 第2节 08:50–09:30 数学";
    const QString thursdayEnglish = "3/6 周四 第3节 09:50–10:30 英语";
    const QString fridayMusic = "3/7 周五 第2节 08:50–09:30 音乐";
    const QString fridayPhysics = "3/7 周五 第3节 09:50–10:30 物理";
    // "both moved" puts the source in the later period and the target in the earlier one, which
    // would expose labels that were mixed up.
    const struct {
        const char* edit;
        QString fromDate, fromPeriod, toDate, toPeriod;
        QString fromLabel, toLabel;
    } cases[] = {
        {"unchanged", "2025-03-05", "第2节", "2025-03-06", "第3节", wednesdayMath, thursdayEnglish},
        {"from moved", "2025-03-07", "第2节", "2025-03-06", "第3节", fridayMusic, thursdayEnglish},
        {"target moved", "2025-03-05", "第2节", "2025-03-07", "第3节", wednesdayMath, fridayPhysics},
        {"both moved", "2025-03-07", "第3节", "2025-03-07", "第2节", fridayPhysics, fridayMusic},
    };
    for (const auto& c : cases) {
        // Given a swap saved while Wednesday had maths and Thursday English
        wednesday.subject = Subject("math");
        // The round before left both lessons as biology, so they are set back before a new swap is
        // saved.
        thursday.subject = Subject("english");
        store().saveLesson(wednesday, false);
        store().saveLesson(thursday, false);
        SwapChange swap = change(SwapKind::Swap, "2025-03-05", "第2节", "2025-03-06", "第3节");
        swaps().save(swap, false);
        // and a timetable changed since: a slot the swap keeps still reads as it was
        wednesday.subject = Subject("biology");
        thursday.subject = Subject("biology");
        store().saveLesson(wednesday, false);
        store().saveLesson(thursday, false);

        // When the teacher edits it
        SwapChange edited = *swaps().load(swap.localId);
        // Starts from the stored record, as an edit would. A label wrongly rebuilt for a kept slot
        // would now name biology.
        edited.fromDate = c.fromDate;
        edited.fromPeriodId = periodTitled(c.fromPeriod).localId;
        edited.toDate = c.toDate;
        edited.toPeriodId = periodTitled(c.toPeriod).localId;
        swaps().save(edited, false);

        // Then a slot it moved to is named as it is now, a slot it kept as it was
        EXPECT_EQ(column("from_label", swap.localId), c.fromLabel) << c.edit;
        EXPECT_EQ(column("to_label", swap.localId), c.toLabel) << c.edit;
    }
}

TEST_F(SwapStoreTest, CoverAndCancelTouchTheLessonOfTheirOwnWeek)
{
    // Two lessons share one weekly slot, and the date of the record decides which of them is
    // touched.
    savedLesson(TimetableWeekday::Wednesday, "第1节", "math", TimetableWeekRule::Odd);
    savedLesson(TimetableWeekday::Wednesday, "第1节", "english", TimetableWeekRule::Even);
    // 2025-03-12 lies in week 2: the even-week lesson is the one that goes.
    swaps().save(change(SwapKind::Cancel, "2025-03-12", "第1节"), true);
    EXPECT_EQ(slot(TimetableWeekday::Wednesday, "第1节"), QStringList{"math"});
    // 3/5 lies in week 1, so the odd-week maths lesson becomes music with the cover teacher. The
    // lesson is changed in place and no second one is added.
    SwapChange cover = change(SwapKind::Cover, "2025-03-05", "第1节");
    cover.coverSubject = Subject("music");
    cover.coverTeacher = "李";
    swaps().save(cover, true);
    EXPECT_EQ(slot(TimetableWeekday::Wednesday, "第1节"), QStringList{"music/李"});
    // Week 2 has no lesson left in that slot.
    EXPECT_EQ(messageOf([&] { swaps().save(change(SwapKind::Cover, "2025-03-12", "第1节"), true); }),
              "这一节在周课表里是空堂，无法代课写入");
}

TEST_F(SwapStoreTest, AFailedRecordWriteUndoesTheTimetableChange)
{
    savedLesson(TimetableWeekday::Wednesday, "第2节", "math");
    // The trigger makes the insert of the record fail, while the lesson move alone would succeed.
    // The lesson must still be in its old slot afterwards, whichever of the two is written first.
    db().execute("CREATE TRIGGER refuse_swaps BEFORE INSERT ON swap_changes BEGIN SELECT RAISE(ABORT, "
                 "'refused'); END");
    posted.clear();
    const SwapChange move = change(SwapKind::Move, "2025-03-05", "第2节", "2025-03-05", "第4节");
    // Some error has to reach the caller; its wording is left open.
    EXPECT_NE(messageOf([&] { swaps().save(move, true); }), "");
    EXPECT_EQ(slot(TimetableWeekday::Wednesday, "第2节"), QStringList{"math"});
    EXPECT_TRUE(slot(TimetableWeekday::Wednesday, "第4节").isEmpty());
    EXPECT_TRUE(posted.isEmpty());
}

// The clock stands at 3/5. Today's records take precedence over later ones, and with neither the
// banner shows its general text.
TEST_F(SwapStoreTest, BannerCountsTodayThenWhatIsStillAhead)
{
    EXPECT_EQ(swaps().bannerSubtitle(), "对调、代课、挪课、停课，一键生成通知发给家长");
    // Both dates are over, so the record does not count and the text stays the same.
    const SwapChange past = change(SwapKind::Swap, "2025-03-03", "第1节", "2025-03-04", "第1节");
    swaps().save(past, false);
    EXPECT_EQ(swaps().bannerSubtitle(), "对调、代课、挪课、停课，一键生成通知发给家长");
    // The source date has passed, but the target on 3/6 is still ahead, which is enough to count
    // the record.
    const SwapChange tomorrow = change(SwapKind::Swap, "2025-03-04", "第1节", "2025-03-06", "第1节");
    swaps().save(tomorrow, false);
    EXPECT_EQ(swaps().bannerSubtitle(), "还有 1 条未到期的调课安排");
    // The target is today. The banner now gives just today's count, although the swap for 3/6 is
    // still open.
    swaps().save(change(SwapKind::Move, "2025-03-04", "第2节", "2025-03-05", "第3节"), false);
    EXPECT_EQ(swaps().bannerSubtitle(), "今天有 1 条调课，点开可复制通知");
}
