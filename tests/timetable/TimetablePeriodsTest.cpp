/*
 * Checks the list of periods that divides a board's day: adding, ordering, editing with a shift of
 * the later periods, deleting and restoring the defaults. The tests start from the twelve default
 * periods, from 早读 to 课后延时, and compare the list as plain text before and after a call. Refused
 * calls must leave that text as it was, since a change to the periods is made in full or not at
 * all.
 */
#include "TimetableFixture.h"

#include <gtest/gtest.h>

namespace {

class TimetablePeriodsTest : public TimetableFixture {
protected:
    // Asks for the current board at each call, so the helpers below follow a switch of boards.
    QString boardId() { return store().currentBoard().localId; }

    // "title start–end" of every period in order, checking the dense numbering.
    QStringList periods()
    {
        QStringList shown;
        int order = 0;
        for (const TimetablePeriod& period : store().listPeriods(boardId())) {
            // The numbers must run 1, 2, 3 without gaps, so each test that calls periods() checks
            // the numbering as well. A mismatch is recorded with the title and the listing goes
            // on.
            EXPECT_EQ(period.sortOrder, ++order) << period.title.toStdString();
            shown.append(period.title + " " + period.startTime + "–" + period.endTime);
        }
        return shown;
    }
    QStringList titles()
    {
        QStringList result;
        for (const TimetablePeriod& period : store().listPeriods(boardId())) {
            result.append(period.title);
        }
        return result;
    }
    QStringList ids()
    {
        QStringList result;
        for (const TimetablePeriod& period : store().listPeriods(boardId())) {
            result.append(period.localId);
        }
        return result;
    }
};

} // namespace

TEST_F(TimetablePeriodsTest, AddsAtTheChosenPlace)
{
    // An empty anchor puts the period at the end: after twelve defaults it has index 12. The
    // spaces around the title are trimmed.
    store().addPeriod(" 第9节 ", "18:10", "18:50", "", 0);
    EXPECT_EQ(titles().value(12), "第9节");
    // placeAtStart takes the place of an anchor id and puts the new period ahead of 早读.
    store().addPeriod("晨会", "07:10", "07:25", TimetableStore::placeAtStart, 0xF97316);
    EXPECT_EQ(titles().mid(0, 2), (QStringList{"晨会", "早读"}));
    // With the id of a period as anchor, the new one comes directly after it.
    store().addPeriod("加餐", "11:50", "12:00", periodTitled("午餐").localId, 0);
    EXPECT_EQ(titles().indexOf("加餐"), titles().indexOf("午餐") + 1);
    // Twelve defaults and three additions make 15, and the call also checks that the insertions
    // left the numbering dense.
    EXPECT_EQ(periods().size(), 15);
    EXPECT_EQ(posted.size(), 3);
}

TEST_F(TimetablePeriodsTest, RefusesBadInputWithoutWriting)
{
    const QStringList before = periods();
    // An end equal to the start is refused just as an earlier one is. Times need two digits for
    // the hour, so 8:00 fails where 08:00 passes.
    const struct {
        const char* title;
        const char* start;
        const char* end;
        const char* message;
    } cases[] = {
        {"  ", "18:10", "18:50", "请填写节次名称"},
        {"第9节", "08:00", "08:00", "结束时间需晚于开始时间"},
        {"第9节", "09:00", "08:00", "结束时间需晚于开始时间"},
        {"第9节", "8点", "09:00", "时间格式需为 08:00"},
        {"第9节", "8:00", "09:00", "时间格式需为 08:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf([&] { store().addPeriod(QString::fromUtf8(c.title), c.start, c.end, "", 0); }),
                  QString::fromUtf8(c.message))
            << c.title << c.start;
    }
    EXPECT_EQ(periods(), before);
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(TimetablePeriodsTest, ReordersOnlyTheWholeList)
{
    QStringList order = ids();
    // Moves the first of twelve ids to the last place; the order passed in must name the whole
    // list.
    order.move(0, 11);
    store().reorderPeriods(order);
    EXPECT_EQ(ids(), order);
    const QStringList before = periods();
    QStringList missing = order.mid(1);
    QStringList foreign = order;
    // This list has the right length but holds an id from another board, so comparing the counts
    // alone would not catch it.
    foreign[0] = store().listPeriods(store().loadPersonalSnapshot().board.localId).first().localId;
    for (const QStringList& wrong : {missing, foreign}) {
        EXPECT_EQ(messageOf([&] { store().reorderPeriods(wrong); }), "节次列表已变化，请刷新后再试");
    }
    EXPECT_EQ(periods(), before);
    // order[0] already leads the list here, and moving it to the start must leave it there.
    store().movePeriod(order[0], TimetableStore::placeAtStart);
    EXPECT_EQ(ids().first(), order[0]);
    // Placing a period after itself puts it last.
    store().movePeriod(order[0], order[0]);
    EXPECT_EQ(ids().last(), order[0]);
    store().deletePeriod(order[0]);
    EXPECT_EQ(messageOf([&] { store().movePeriod(order[0], ""); }), "节次不存在或已删除");
    // The moved id is taken out first and then put in behind the anchor. The unknown anchor zz is
    // not found, so a goes to the end; in the next case c lands right behind a.
    EXPECT_EQ(TimetableStore::orderedIdsAfterPlace({"a", "b", "c"}, "a", "zz"), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(TimetableStore::orderedIdsAfterPlace({"a", "b", "c"}, "c", "a"), (QStringList{"a", "c", "b"}));
}

TEST_F(TimetablePeriodsTest, EditShiftsTheLaterPeriods)
{
    TimetablePeriod first = periodTitled("第1节");
    // 第1节 ends five minutes later than its default 08:40, and the offset of 5 passes the same
    // delay on to the periods after it.
    first.endTime = "08:45";
    store().updatePeriod(first, 5);
    // 早读 comes earlier and stays, and 第1节 keeps exactly the times it was given. From 第2节 on, start
    // and end both move by 5, so 09:50–10:30 becomes 09:55–10:35.
    const QStringList shifted = periods();
    EXPECT_EQ(shifted[0], "早读 07:30–08:00");
    EXPECT_EQ(shifted[1], "第1节 08:00–08:45");
    EXPECT_EQ(shifted[2], "第2节 08:55–09:35");
    EXPECT_EQ(shifted[3], "第3节 09:55–10:35");
    EXPECT_EQ(shifted[11], "课后延时 17:15–18:05");
}

TEST_F(TimetablePeriodsTest, ShiftsAreClampedAndAllOrNothing)
{
    const QStringList before = periods();
    const TimetablePeriod morning = periodTitled("早读");
    TimetablePeriod renamed = morning;
    renamed.title = "晨读";
    // 课后延时 runs 17:10–18:00 by default. Moved by 420 minutes, both ends would pass midnight and be
    // cut to 23:59, which leaves no length, so the call is refused and the new title is not saved
    // either.
    EXPECT_EQ(messageOf([&] { store().updatePeriod(renamed, 420); }),
              "顺延后「课后延时」结束时间不晚于开始时间，请先调整该节或减小偏移");
    EXPECT_EQ(periods(), before);
    EXPECT_TRUE(posted.isEmpty());

    // With 400 minutes the start becomes 23:50, and the end, which would be 00:40 on the next day,
    // is held at 23:59. The period still has a length, so the edit is accepted.
    store().updatePeriod(morning, 400);
    EXPECT_EQ(periods().last(), "课后延时 23:50–23:59");
    // Brings back the default times so that the next offset is worked out from 17:10 again.
    store().restoreDefaultPeriods();
    // A negative offset moves the later periods back: 17:10–18:00 less 500 minutes is 08:50–09:40.
    // Landing earlier in the day than the edited period is no reason to refuse.
    store().updatePeriod(periodTitled("第8节"), -500);
    EXPECT_EQ(periods().last(), "课后延时 08:50–09:40");

    // Writes an unreadable time past the store, as addPeriod would refuse it. The row comes after
    // 第7节, so the shift has to read it and fails.
    db().execute("UPDATE timetable_periods SET start_time = '7:5x' WHERE local_id = ?",
                 {SQLiteValue::text(periodTitled("课后延时").localId)});
    EXPECT_EQ(messageOf([&] { store().updatePeriod(periodTitled("第7节"), 10); }),
              "后续节次时间无法顺延，请检查时间格式");
}

TEST_F(TimetablePeriodsTest, EditingAPeriodOfAnotherBoardChangesNothing)
{
    const QString personalBoard = store().loadPersonalSnapshot().board.localId;
    // The id exists, but on a board that is not the current one, and the store treats it as if it
    // were not there.
    TimetablePeriod foreign = store().listPeriods(personalBoard).first();
    foreign.title = "改过";
    const QStringList before = periods();
    EXPECT_EQ(messageOf([&] { store().updatePeriod(foreign, 30); }), "节次不存在或已删除");
    EXPECT_EQ(periods(), before);
    EXPECT_EQ(store().listPeriods(personalBoard).first().title, "早读");
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(TimetablePeriodsTest, DeletingAPeriodTakesItsLessonsAndRenumbers)
{
    // Two lessons on different days use the period to be deleted, and one uses another period and
    // has to survive.
    savedLesson(TimetableWeekday::Monday, "午餐");
    savedLesson(TimetableWeekday::Tuesday, "午餐");
    const TimetableLesson kept = savedLesson(TimetableWeekday::Monday, "第1节");
    store().deletePeriod(periodTitled("午餐").localId);
    // Besides counting, this call checks that the numbers close up over the gap.
    EXPECT_EQ(periods().size(), 11);
    EXPECT_FALSE(titles().contains("午餐"));
    const QList<TimetableLesson> left = store().listLessons(boardId());
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().localId, kept.localId);

    // The ids are kept to show that restoring the defaults creates new periods and does not reuse
    // the old ones.
    const QStringList oldIds = ids();
    // The extra period must vanish on restoring, which brings the list back to 12.
    store().addPeriod("第9节", "18:10", "18:50", "", 0);
    store().restoreDefaultPeriods();
    EXPECT_EQ(periods().size(), 12);
    EXPECT_EQ(titles().first(), "早读");
    for (const QString& id : ids()) {
        EXPECT_FALSE(oldIds.contains(id));
    }
    // The remaining lesson belonged to a period that was replaced, so it goes too.
    EXPECT_TRUE(store().listLessons(boardId()).isEmpty());
}
