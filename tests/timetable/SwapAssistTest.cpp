/*
 * Checks the Chinese wording that SwapAssist builds from a SwapChange and a TimetableSnapshot: the
 * notice, the short summary, the slot label and the day. SetUp fills the snapshot in memory, and
 * record() gives a change whose default slots both hold a lesson, so a test alters just the field
 * it is about. The class name is not part of the snapshot: it comes from the current class in
 * ClassStore, which SetUp therefore prepares and renames first.
 */
#include "timetable/SwapAssist.h"

#include "KivoraTest.h"
#include "platform/UserDefaults.h"
#include "storage/ClassStore.h"
#include "storage/StudentStore.h"
#include "timetable/SwapChange.h"
#include "timetable/TimetableSnapshot.h"

#include <gtest/gtest.h>

namespace {

// 2025-03-03 starts the term: 3/5 (Wednesday) and 3/6 lie in week 1.
class SwapAssistTest : public KivoraTest {
protected:
    TimetableSnapshot snapshot;

    void SetUp() override
    {
        KivoraTest::SetUp();
        StudentStore::shared().migrate();
        // The loaded class is dereferenced unchecked on the next line, so bootstrap() has to leave
        // a current class behind first.
        ClassStore::shared().bootstrap();
        SchoolClass current = *ClassStore::shared().load(ClassStore::shared().currentClassId());
        current.name = "三年级二班";
        ClassStore::shared().save(current);
        snapshot.settings.termStartDate = "2025-03-03";
        snapshot.periods = {period("p2", "第2节", "08:50", "09:30"), period("p3", "第3节", "09:50", "10:30")};
        // Week 1 runs from 3/3 to 3/9 and is odd, so the even-week music lesson is absent on 3/7
        // and present on 3/14.
        snapshot.allLessons = {lesson(TimetableWeekday::Wednesday, "p2", "math"),
                               lesson(TimetableWeekday::Thursday, "p3", "english"),
                               lesson(TimetableWeekday::Friday, "p2", "music", TimetableWeekRule::Even)};
    }

    static TimetablePeriod period(const QString& id, const QString& title, const QString& start,
                                  const QString& end)
    {
        TimetablePeriod result;
        result.localId = id;
        result.title = title;
        result.startTime = start;
        result.endTime = end;
        return result;
    }
    static TimetableLesson lesson(TimetableWeekday day, const QString& periodId, const QString& subject,
                                  TimetableWeekRule rule = TimetableWeekRule::Every)
    {
        TimetableLesson result;
        result.weekday = day;
        result.periodLocalId = periodId;
        result.subject = Subject(subject);
        result.weekRule = rule;
        return result;
    }
    // Cover and Cancel records carry the default target too, and the expected texts show that it
    // is ignored for them.
    static SwapChange record(SwapKind kind, const std::optional<QString>& toDate = "2025-03-06",
                             const std::optional<QString>& toPeriod = "p3")
    {
        SwapChange change;
        change.kind = kind;
        change.fromDate = "2025-03-05";
        change.fromPeriodId = "p2";
        change.toDate = toDate;
        change.toPeriodId = toPeriod;
        return change;
    }
};

// Labels of the two slots record() points at; they must change together with the periods and
// lessons in SetUp.
const QString F = "3/5 周三 第2节 08:50–09:30 数学";
const QString T = "3/6 周四 第3节 09:50–10:30 英语";

} // namespace

TEST_F(SwapAssistTest, NoticesByKind)
{
    SwapChange swap = record(SwapKind::Swap);
    // The spaces must be gone when the reason lands between 因 and the comma.
    swap.reason = " 教研活动 ";
    EXPECT_EQ(SwapAssist::notice(swap, snapshot),
              "【调课通知】三年级二班\n因教研活动，" + F + " 与 " + T + " 对调。请带好对应课本。");

    SwapChange cover = record(SwapKind::Cover);
    cover.coverSubject = Subject::math();
    cover.coverTeacher = "李";
    // A blank reason counts as none: the slot follows the line break directly, without a 因 clause.
    cover.reason = "  ";
    EXPECT_TRUE(SwapAssist::notice(cover, snapshot).endsWith("\n" + F + " 改由李老师代上数学。"));
    EXPECT_EQ(SwapAssist::summary(cover, snapshot), F + " → 李代数学");
    // A name typed as the placeholder suggests gets no second 老师.
    cover.coverTeacher = "李老师";
    EXPECT_TRUE(SwapAssist::notice(cover, snapshot).endsWith("\n" + F + " 改由李老师代上数学。"));
    // With the teacher gone the subject alone is named, and with both gone the text falls back to
    // 代课.
    cover.coverTeacher.reset();
    EXPECT_TRUE(SwapAssist::notice(cover, snapshot).endsWith(F + " 改为数学。"));
    cover.coverSubject.reset();
    EXPECT_TRUE(SwapAssist::notice(cover, snapshot).endsWith(F + " 改为代课。"));
    EXPECT_EQ(SwapAssist::summary(cover, snapshot), F + " → 代课");

    EXPECT_TRUE(SwapAssist::notice(record(SwapKind::Move), snapshot)
                    .endsWith(F + " 改到 " + T + "。原时间变为空堂。"));
    EXPECT_TRUE(SwapAssist::notice(record(SwapKind::Cancel), snapshot)
                    .endsWith("\n" + F + " 停课一次，请自习或按老师安排。"));
    EXPECT_EQ(SwapAssist::summary(record(SwapKind::Swap), snapshot), F + " ↔ " + T);
    EXPECT_EQ(SwapAssist::summary(record(SwapKind::Move), snapshot), F + " → " + T);
    EXPECT_EQ(SwapAssist::summary(record(SwapKind::Cancel), snapshot), F);
    // A target left out names the from slot.
    EXPECT_EQ(SwapAssist::summary(record(SwapKind::Swap, std::nullopt, std::nullopt), snapshot),
              F + " ↔ " + F);

    // With no current class the notice says 本班, though the change and snapshot are the same as
    // before.
    UserDefaults::standard().setValue(ClassStore::currentClassKey, "");
    EXPECT_TRUE(SwapAssist::notice(swap, snapshot).startsWith("【调课通知】本班\n"));
}

TEST_F(SwapAssistTest, SlotLabelsNameWhatIsMissing)
{
    // An unknown period id leaves the word 节次 and no times, while the day is still shown.
    EXPECT_EQ(SwapAssist::slotLabel("2025-03-05", "gone", snapshot), "3/5 周三 节次 空堂");
    // The Friday lesson is held in even weeks only; 3/7 lies in week 1.
    EXPECT_EQ(SwapAssist::slotLabel("2025-03-07", "p2", snapshot), "3/7 周五 第2节 08:50–09:30 空堂");
    EXPECT_EQ(SwapAssist::slotLabel("2025-03-14", "p2", snapshot), "3/14 周五 第2节 08:50–09:30 音乐");
    // A date that cannot be read is printed as typed; it yields no weekday, so no lesson is found
    // even though p2 exists.
    EXPECT_EQ(SwapAssist::slotLabel("下周三", "p2", snapshot), "下周三 第2节 08:50–09:30 空堂");
    EXPECT_EQ(SwapAssist::displayDay("2025-03-09"), "3/9 周日");
}
