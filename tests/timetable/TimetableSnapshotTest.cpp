/*
 * Checks the rules a timetable snapshot uses to choose lessons, without a screen or stored
 * lessons. The small builders make lessons and periods, and each test fills the snapshot's list by
 * hand and compares the ids that come back. The cases cover the order within a slot, week filters,
 * the lesson for a given day, and the part of the day and colour of a period.
 */
#include "timetable/TimetableSnapshot.h"

#include "KivoraTest.h"
#include "platform/Clock.h"
#include "timetable/TimetableDayPart.h"

#include <gtest/gtest.h>

namespace {

// The week list is set just when one is given; otherwise the lesson keeps the default of its type.
TimetableLesson lesson(const QString& id, TimetableWeekRule rule, qint64 createdAt,
                       const QString& period = "p1", TimetableWeekday day = TimetableWeekday::Wednesday,
                       const QString& weeks = QString())
{
    TimetableLesson result;
    result.localId = id;
    result.weekday = day;
    result.periodLocalId = period;
    result.weekRule = rule;
    result.createdAt = createdAt;
    if (!weeks.isEmpty()) {
        result.weekCustom = weeks;
    }
    return result;
}

TimetablePeriod period(const QString& id, const QString& title = QStringLiteral("第1节"),
                       const QString& start = QStringLiteral("08:00"))
{
    TimetablePeriod result;
    result.localId = id;
    result.title = title;
    result.startTime = start;
    return result;
}

QStringList ids(const QList<TimetableLesson>& lessons)
{
    QStringList result;
    for (const TimetableLesson& l : lessons) {
        result.append(l.localId);
    }
    return result;
}

class TimetableSnapshotTest : public KivoraTest {
protected:
    TimetableSnapshot snapshot;

    void SetUp() override
    {
        KivoraTest::SetUp();
        snapshot.settings.termStartDate = "2024-09-02";
        snapshot.periods = {period("p1"), period("p2", "第2节", "08:50")};
    }
    // Asks about one slot, Wednesday in p1. The default week 3 is odd, so tests of even weeks must
    // pass a week of their own.
    QStringList visible(TimetableWeekFilter filter, int week = 3) const
    {
        return ids(snapshot.lessonsVisible(TimetableWeekday::Wednesday, "p1", filter, week));
    }
};

} // namespace

TEST_F(TimetableSnapshotTest, SlotListsEveryWeekFirstThenByRuleAndCreation)
{
    TimetableLesson deleted = lesson("gone", TimetableWeekRule::Every, 1);
    // With rule Every and creation time 1 this lesson would lead the slot if its deletion were
    // ignored.
    deleted.deletedAt = 5;
    snapshot.allLessons = {lesson("odd-late", TimetableWeekRule::Odd, 30), deleted,
                           lesson("every", TimetableWeekRule::Every, 40),
                           lesson("odd-early", TimetableWeekRule::Odd, 10),
                           lesson("elsewhere", TimetableWeekRule::Every, 1, "p2")};
    // The rule counts before the creation time: the weekly lesson from 40 precedes the odd ones
    // from 10 and 30, which are then sorted by time.
    EXPECT_EQ(ids(snapshot.lessons(TimetableWeekday::Wednesday, "p1")),
              (QStringList{"every", "odd-early", "odd-late"}));
}

TEST_F(TimetableSnapshotTest, WeekFilters)
{
    // The last list holds week 25 alone. It is an odd number, yet the odd filter must not show it,
    // because the week lies outside the term.
    snapshot.allLessons = {
        lesson("odd", TimetableWeekRule::Odd, 1), lesson("even", TimetableWeekRule::Even, 2),
        lesson("c24", TimetableWeekRule::Custom, 3, "p1", TimetableWeekday::Wednesday, "2,4"),
        lesson("c25", TimetableWeekRule::Custom, 4, "p1", TimetableWeekday::Wednesday, "25")};
    EXPECT_EQ(visible(TimetableWeekFilter::Current), (QStringList{"odd"}));
    EXPECT_EQ(visible(TimetableWeekFilter::Current, 4), (QStringList{"even", "c24"}));
    EXPECT_EQ(visible(TimetableWeekFilter::Odd), (QStringList{"odd"}));
    // A custom list counts as even when it contains even weeks, so 2,4 joins the even lesson here.
    EXPECT_EQ(visible(TimetableWeekFilter::Even), (QStringList{"even", "c24"}));
    // A list without a week in the term shows only under all.
    EXPECT_EQ(visible(TimetableWeekFilter::All), (QStringList{"odd", "even", "c24", "c25"}));

    snapshot.allLessons = {lesson("every", TimetableWeekRule::Every, 1)};
    // A total of 0 falls back to 20 weeks: week 20 still shows the lesson and week 21 does not.
    snapshot.settings.totalWeeks = 0;
    EXPECT_EQ(visible(TimetableWeekFilter::Current, 20), (QStringList{"every"}));
    EXPECT_TRUE(visible(TimetableWeekFilter::Current, 21).isEmpty());
}

TEST_F(TimetableSnapshotTest, LessonsOfADayPickOnePerPeriodInTheWeek)
{
    snapshot.allLessons = {lesson("even-first", TimetableWeekRule::Even, 1, "p1"),
                           lesson("every-second", TimetableWeekRule::Every, 2, "p2")};
    auto periodsOf = [this](std::optional<int> week) {
        QStringList result;
        for (const auto& [p, l] : snapshot.lessons(TimetableWeekday::Wednesday, week)) {
            result.append(p.localId + ":" + l.localId);
        }
        return result;
    };
    // In week 3 the even lesson is off, so p1 is left out of the result altogether instead of
    // appearing empty.
    EXPECT_EQ(periodsOf(3), (QStringList{"p2:every-second"}));
    EXPECT_EQ(periodsOf(4), (QStringList{"p1:even-first", "p2:every-second"}));
    // Without a week: this week of the clock (2024-09-09 is week 2).
    Clock::setFixed(QDateTime(QDate(2024, 9, 9), QTime(9, 0)));
    // The term starts on 2024-09-02, so the ninth is seven days in and opens week 2. That week is
    // even, and both periods have a lesson.
    EXPECT_EQ(periodsOf(std::nullopt).size(), 2);
    EXPECT_EQ(snapshot.activeLesson(TimetableWeekday::Wednesday, "p1", QDate(2024, 9, 11))->localId,
              "even-first");
    // The eighteenth is 16 days after the start, which makes it week 3, when the even lesson does
    // not take place.
    EXPECT_FALSE(snapshot.activeLesson(TimetableWeekday::Wednesday, "p1", QDate(2024, 9, 18)));
}

TEST(TimetableDayPartTest, InfersThePartOfTheDay)
{
    // Telling titles win over the time: 午休 at 08:00 is noon and 早读 at 20:00 is morning, even with
    // blanks around it. For plain numbered titles the start decides, with edges at 12:00 and
    // 20:00. Starts need two-digit hours: "8:00" lands in night study, as it would when compared
    // as text, where "8" sorts after "2".
    const struct {
        const char* title;
        const char* start;
        TimetableDayPart part;
    } cases[] = {
        {"午休", "08:00", TimetableDayPart::Noon},           {"第5节", "14:00", TimetableDayPart::Afternoon},
        {"晚自习一", "08:00", TimetableDayPart::NightStudy}, {"晚读", "07:00", TimetableDayPart::NightStudy},
        {"第9节", "19:59", TimetableDayPart::Evening},       {"第9节", "20:00", TimetableDayPart::NightStudy},
        {"课后延时", "17:10", TimetableDayPart::Afternoon},  {" 早读 ", "20:00", TimetableDayPart::Morning},
        {"第2节", "11:59", TimetableDayPart::Morning},       {"第3节", "12:00", TimetableDayPart::Noon},
        {"第1节", "8:00", TimetableDayPart::NightStudy},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimetableDayParts::infer(QString::fromUtf8(c.title), c.start), c.part)
            << c.title << c.start;
    }
    TimetablePeriod morning = period("p", "早读", "07:30");
    // No colour was set on this period, so a default tint applies. Once colorHex is set, it takes
    // over, and 0xFF0000 gives pure red.
    EXPECT_EQ(morning.tintColor(), QColor(0xF5, 0x9E, 0x0B));
    morning.colorHex = 0xFF0000;
    EXPECT_EQ(morning.tintColor(), QColor(255, 0, 0));
}
