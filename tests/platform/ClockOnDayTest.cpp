/*
 * Checks how a day and a clock time become a moment, also where summer time skips or repeats an
 * hour.
 */
#include "KivoraTest.h"
#include "platform/ClockOnDay.h"

#include <QTimeZone>

class ClockOnDayTest : public KivoraTest {};

TEST_F(ClockOnDayTest, OrdinaryDaysGiveThatClockTime)
{
    EXPECT_EQ(ClockOnDay::at(QDate(2026, 3, 11), 18, 0), QDateTime(QDate(2026, 3, 11), QTime(18, 0)));
    EXPECT_EQ(ClockOnDay::addDays(QDateTime(QDate(2026, 2, 28), QTime(7, 30, 15)), 1),
              QDateTime(QDate(2026, 3, 1), QTime(7, 30, 15)));
    // An invalid day or an hour of 24 gives no value.
    EXPECT_FALSE(ClockOnDay::at(QDate(), 8, 0));
    EXPECT_FALSE(ClockOnDay::at(QDate(2026, 3, 11), 24, 0));
}

TEST_F(ClockOnDayTest, NewYorkGapsMoveOnAndRepeatedHoursTakeTheFirst)
{
    if (QTimeZone::systemTimeZoneId() != "America/New_York") {
        GTEST_SKIP() << "runs in its own ctest entry with TZ=America/New_York";
    }
    // Clocks jump from 2:00 to 3:00 that night, so 2:30 becomes 3:00, not 3:30.
    const QDateTime gap = *ClockOnDay::at(QDate(2026, 3, 8), 2, 30);
    EXPECT_EQ(gap.time(), QTime(3, 0));
    EXPECT_EQ(gap.offsetFromUtc(), -4 * 3600);
    const QDateTime repeated = *ClockOnDay::at(QDate(2026, 11, 1), 1, 30);
    EXPECT_EQ(repeated.time(), QTime(1, 30));
    EXPECT_EQ(repeated.offsetFromUtc(), -4 * 3600) << "the first 01:30, still on summer time";
    // The night between has only 23 hours; adding 24 hours would give 9:00.
    EXPECT_EQ(ClockOnDay::addDays(QDateTime(QDate(2026, 3, 7), QTime(8, 0)), 1)->time(), QTime(8, 0));
}
