/*
 * Checks that a held clock moves only when told to and that reset returns to system time.
 */
#include "platform/Clock.h"
#include "KivoraTest.h"

#include <gtest/gtest.h>

class ClockTest : public KivoraTest {};

TEST_F(ClockTest, HeldTimeStandsStillMovesOnAndIsReleased)
{
    const QDateTime instant(QDate(2026, 3, 11), QTime(10, 0));
    Clock::setFixed(instant);
    EXPECT_EQ(Clock::now(), instant);
    EXPECT_EQ(Clock::today(), QDate(2026, 3, 11));
    // Fourteen hours after 10:00 is exactly midnight, which already counts as the next day.
    Clock::advance(14 * 3600 * 1000);
    EXPECT_EQ(Clock::today(), QDate(2026, 3, 12));
    EXPECT_EQ(Clock::nowMs(), instant.toMSecsSinceEpoch() + 14 * 3600 * 1000);

    Clock::reset();
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_LE(std::abs(Clock::nowMs() - QDateTime::currentMSecsSinceEpoch()), 1000);
}
