/*
 * Checks how due times are chosen, worded and put together from form text. The wording cases rely
 * on the fixture's clock standing on 11 March 2026. The clock change case needs a process started
 * in the New York zone and is skipped elsewhere.
 */
#include "TodoTestSupport.h"
#include "todos/TodoDateTime.h"

#include <QTimeZone>

class TodoDateTimeTest : public TodoTest {};

TEST_F(TodoDateTimeTest, DefaultDueIsTheNextSixOClockInTheEvening)
{
    // At exactly 18:00 that evening no longer counts, so the next day is used, across the end of a
    // month too.
    const QList<std::pair<QDateTime, QDateTime>> cases{
        {at(2026, 3, 11, 17, 59, 59), at(2026, 3, 11, 18, 0)},
        {at(2026, 3, 11, 18, 0), at(2026, 3, 12, 18, 0)},
        {at(2026, 3, 11, 23, 0), at(2026, 3, 12, 18, 0)},
        {at(2026, 3, 31, 19, 0), at(2026, 4, 1, 18, 0)},
    };
    for (const auto& [now, expected] : cases) {
        EXPECT_EQ(TodoDateTime::defaultDue(now), expected) << now.toString().toStdString();
    }
}

TEST_F(TodoDateTimeTest, DueTextNamesNearDaysAndTheRepeat)
{
    struct Case {
        QDateTime due;
        TodoRepeat rule;
        QString text;
    };
    // Only yesterday, today and tomorrow get names. Other days show month and day, without the
    // year even for 2027.
    const QList<Case> cases{
        {at(2026, 3, 11, 8, 0), TodoRepeat::Weekly, "每周 今天 08:00"},
        {at(2026, 3, 10, 17, 0), TodoRepeat::Weekdays, "工作日 昨天 17:00"},
        {at(2026, 3, 12, 7, 5), TodoRepeat::Daily, "每天 明天 07:05"},
        {at(2026, 3, 21, 9, 0), TodoRepeat::None, "3月21日 09:00"},
        {at(2027, 3, 5, 8, 30), TodoRepeat::None, "3月5日 08:30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TodoDateTime::dueText(c.due, c.rule), c.text);
    }
}

TEST_F(TodoDateTimeTest, CombineReadsOnlyWholeDaysAndClockTimes)
{
    EXPECT_EQ(TodoDateTime::combine(QString("2024-03-05"), "07:30"), at(2024, 3, 5, 7, 30));
    EXPECT_FALSE(TodoDateTime::combine(std::nullopt, "07:30"));
    EXPECT_FALSE(TodoDateTime::combine(QString("2024-13-40"), "07:30"));
    EXPECT_FALSE(TodoDateTime::combine(QString("2024-03-05"), "7:30pm"));
}

TEST_F(TodoDateTimeTest, NewYorkSpringForwardMovesToTheFirstExistingTime)
{
    if (QTimeZone::systemTimeZoneId() != "America/New_York") {
        GTEST_SKIP() << "runs in its own ctest entry with TZ=America/New_York";
    }
    // Clocks jump from 02:00 to 03:00 that night, so 02:30 does not exist. The result is 03:00,
    // not 03:30.
    const QDateTime due = *TodoDateTime::combine(QString("2026-03-08"), "02:30");
    EXPECT_EQ(due.date(), QDate(2026, 3, 8));
    EXPECT_EQ(due.time(), QTime(3, 0));
}
