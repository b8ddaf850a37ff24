/*
 * Checks the conversion of spreadsheet serial numbers to calendar days and times of day. The whole
 * part of a serial counts days from the epoch of its date system and the fraction is the part of
 * the day gone by. Separate functions give the date, the time or both, and return nothing when the
 * value names no day or time.
 */
#include "KivoraTest.h"
#include "spreadsheet/SpreadsheetSerialDay.h"

#include <gtest/gtest.h>
#include <limits>

using SerialDayTest = KivoraTest;

// Day 0 is 1899-12-30, which puts 61 on 1900-03-01 and matches Excel from there on, since Excel
// counts a 29 February 1900 that never was. Results run from 0001-01-01 to 9999-12-31; one day
// beyond either end, NaN and infinity give no day.
TEST_F(SerialDayTest, SerialsAreCalendarDaysOfEitherDateSystem) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double serial;
        bool date1904;
        const char* day; // empty: no day
    } cases[] = {{0, false, "1899-12-30"},
                 {1, false, "1899-12-31"},
                 {61, false, "1900-03-01"},
                 {39956, false, "2009-05-23"},
                 {39956.999, false, "2009-05-23"},
                 {45000.5, false, "2023-03-15"},
                 {2958465, false, "9999-12-31"},
                 {2958466, false, ""},
                 {0, true, "1904-01-01"},
                 {38494, true, "2009-05-23"},
                 {2957003, true, "9999-12-31"},
                 {2957004, true, ""},
                 // LibreOffice's days before the epoch
                 {-0.5, false, "1899-12-29"},
                 {-363, false, "1899-01-01"},
                 {-1, true, "1903-12-31"},
                 {-693593, false, "0001-01-01"},
                 {-693594, false, ""},
                 {1e300, false, ""},
                 {kNaN, false, ""},
                 {kInf, false, ""},
                 {-kInf, true, ""}};
    for (const auto& c : cases) {
        const auto date = SpreadsheetSerialDay::toDate(c.serial, c.date1904);
        EXPECT_EQ(date ? date->toString(Qt::ISODate) : QString(), QString::fromLatin1(c.day))
            << c.serial << (c.date1904 ? " (1904)" : "");
    }
}

// Only the fraction counts, so 1.25 and 0.25 are both 06:00. 0.99999999 is 86399.999 seconds,
// which rounds to a full day and wraps to midnight. A negative serial has no time by itself.
TEST_F(SerialDayTest, FractionsAreTimesOfDayToTheSecond) {
    const struct {
        double serial;
        const char* time;
    } cases[] = {{0.31458333333333333, "07:33:00"},
                 {0.5, "12:00:00"},
                 {1.25, "06:00:00"},
                 {45000.75, "18:00:00"},
                 {0.3145949074, "07:33:01"},
                 {0.99999999, "00:00:00"},
                 {-0.25, ""}};
    for (const auto& c : cases) {
        const auto time = SpreadsheetSerialDay::toTime(c.serial);
        EXPECT_EQ(time ? time->toString(u"HH:mm:ss") : QString(), QString::fromLatin1(c.time)) << c.serial;
    }

    // Rounding to the second may carry into the next day
    const auto carried = SpreadsheetSerialDay::toDateTime(43831.999999999);
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->date, QDate(2020, 1, 2));
    EXPECT_EQ(carried->time, QTime(0, 0));
    const auto evening = SpreadsheetSerialDay::toDateTime(38494.8125, true);
    ASSERT_TRUE(evening);
    EXPECT_EQ(evening->date, QDate(2009, 5, 23));
    EXPECT_EQ(evening->time, QTime(19, 30));
    // The same carry from the last supported day would lead into the year 10000, so there is no
    // result.
    EXPECT_FALSE(SpreadsheetSerialDay::toDateTime(2958465.99999999));
    // Before the epoch the day is rounded down and the fraction still runs forward
    const auto early = SpreadsheetSerialDay::toDateTime(-0.25);
    ASSERT_TRUE(early);
    // -0.25 rounds down to day -1, which leaves 0.75 of that day, or 18:00.
    EXPECT_EQ(early->date, QDate(1899, 12, 29));
    EXPECT_EQ(early->time, QTime(18, 0));
}
