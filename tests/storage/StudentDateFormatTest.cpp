/*
 * Pins how days are written and read: a date goes out in three text forms, and only the
 * zero-padded year-month-day form is read back.
 */
#include "storage/StudentDateFormat.h"
#include "KivoraTest.h"

#include <gtest/gtest.h>

TEST(StudentDateFormatTest, WritesTheThreeForms)
{
    const QDate date(2025, 3, 5);
    EXPECT_EQ(StudentDateFormat::day(date), "2025-03-05");
    EXPECT_EQ(StudentDateFormat::displayDay(date), "2025年3月5日 星期三");
    EXPECT_EQ(StudentDateFormat::shortDay(date), "3/5");
    EXPECT_EQ(StudentDateFormat::parseDay("2025-03-05"), date);
}

TEST(StudentDateFormatTest, ParsesOnlyRealDaysInTheStoredForm)
{
    // 2025-02-30 has the right shape but names no day, and 2025-3-5 names a day but lacks the
    // padding, so shape and calendar must both hold.
    for (const char* text : {"2025-3-5", "2025-02-30", "2025-13-01", " 2025-03-05", "2025/03/05", "", "abc"}) {
        EXPECT_FALSE(StudentDateFormat::parseDay(QString::fromUtf8(text)).isValid()) << text;
    }
}

TEST(StudentDateFormatTest, ShortFormPassesOtherTextThrough)
{
    EXPECT_EQ(StudentDateFormat::shortForm("2025-03-05"), "3/5");
    EXPECT_EQ(StudentDateFormat::shortForm("2025-12-25"), "12/25");
    EXPECT_EQ(StudentDateFormat::shortForm("3/5"), "3/5");
    EXPECT_EQ(StudentDateFormat::shortForm("下周一"), "下周一");
}
