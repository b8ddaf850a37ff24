/*
 * Checks the lenient and the strict reading of clock times, their formatting, and the conversion
 * between two weekday countings.
 */
#include "storage/ClockTime.h"
#include "storage/WeekdayNumbering.h"
#include "KivoraTest.h"

#include <QDate>
#include <gtest/gtest.h>

// The lenient reading takes missing zeros, a doubled colon and a plus sign: 08::30 gives 8 * 60 +
// 30 = 510. Blanks, full-width digits and a third part give no value.
TEST(ClockTimeTest, LenientMinutesSinceMidnight)
{
    const struct {
        QString text;
        std::optional<int> minutes;
    } cases[] = {
        {"07:30", 450}, {"8:5", 485},     {"08::30", 510},    {"00:00", 0},    {"23:59", 1439},
        {"24:00", {}},  {"12:60", {}},    {"-1:30", {}},      {" 8:00", {}},   {"8", {}},
        {"8:00:00", {}}, {"", {}},        {"８:00", {}},      {"+8:00", 480},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClockTime::minutesSinceMidnight(c.text), c.minutes) << c.text.toStdString();
    }
}

TEST(ClockTimeTest, StrictFormatTakesOnlyZeroPaddedTimes)
{
    EXPECT_TRUE(ClockTime::isValid("08:00"));
    EXPECT_TRUE(ClockTime::isValid("23:59"));
    for (const QString text : {"8:00", "24:00", "08:60", "08:00 ", "", "0800"}) {
        EXPECT_FALSE(ClockTime::isValid(text)) << text.toStdString();
    }
    EXPECT_EQ(ClockTime::format(QTime(7, 5, 59)), "07:05");
    EXPECT_EQ(ClockTime::format(485), "08:05");
    // Minutes outside one day wrap around: 1470 leaves 30, and -30 becomes 1410, which is 23:30.
    EXPECT_EQ(ClockTime::format(1440 + 30), "00:30");
    EXPECT_EQ(ClockTime::format(-30), "23:30");
}

// Sunday is 1 in one counting and 7 in Qt's, Monday 2 and 1. Numbers outside 1 to 7 give 0 instead
// of a day.
TEST(WeekdayNumberingTest, RoundTripsEveryDayInBothCountings)
{
    // 2024-09-01 was a Sunday.
    const QDate sunday(2024, 9, 1);
    for (int offset = 0; offset < 7; ++offset) {
        const QDate day = sunday.addDays(offset);
        const int sundayFirst = offset + 1;
        EXPECT_EQ(WeekdayNumbering::fromSundayFirst(sundayFirst), day.dayOfWeek());
        EXPECT_EQ(WeekdayNumbering::toSundayFirst(day.dayOfWeek()), sundayFirst);
    }
    EXPECT_EQ(WeekdayNumbering::fromSundayFirst(0), 0);
    EXPECT_EQ(WeekdayNumbering::toSundayFirst(8), 0);
}
