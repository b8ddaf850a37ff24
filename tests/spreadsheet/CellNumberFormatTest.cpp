/*
 * Checks the text a spreadsheet cell displays for the serial number stored in it. A format is made
 * from a code string or from a built-in id, and both kinds go through one helper that shows a
 * serial and returns the text. Dates come out as yyyy-mm-dd and times on a 24-hour clock whatever
 * layout the code asks for, while percentages keep the decimals of their code and runs of zeros
 * pad whole numbers. Other formats give no text, which leaves the caller with the plain number.
 * The last test repeats the check under the 1904 date system.
 */
#include "spreadsheet/CellNumberFormat.h"

#include "KivoraTest.h"

#include <gtest/gtest.h>

namespace {

// What a cell holding `serial` shows under `code`; "-" for the plain number.
QString shown(const CellNumberFormat& format, double serial, bool date1904 = false) {
    // An empty optional means the format has no text of its own for this serial; the dash lets the
    // tables state that outcome like any other text.
    return format.show(serial, date1904).value_or(QStringLiteral("-"));
}

} // namespace

using CellNumberFormatTest = KivoraTest;

// The code decides the kind of value, not its layout: m/d/yy and mmmm both give 2023-03-15 for
// 45000. Seconds are left out when they are zero, and a date-and-time code at exactly midnight
// shows the day alone. Under mm:ss, 0.000694444 is 59.99996 seconds, rounded to 60, hence 00:01 in
// hours and minutes. [h] counts on past a day, so 1.5 gives 36:00. Quoted letters and percent
// signs are literal text, so "yyyy"0 is no date.
TEST_F(CellNumberFormatTest, CustomCodesShowDatesTimesPercentagesAndPaddedNumbers) {
    const struct {
        const char* code;
        double serial;
        const char* text;
    } cases[] = {
        {"yyyy-mm-dd", 39956, "2009-05-23"},
        {"yyyy\"年\"m\"月\"d\"日\"", 39956.6, "2009-05-23"},
        {"[$-804]yyyy/m/d;@", 39956, "2009-05-23"},
        {"[DBNum1][$-804]yyyy\"年\"m\"月\"d\"日\"", 39956, "2009-05-23"},
        {"m/d/yy", 45000, "2023-03-15"},
        {"d-mmm-yy", 45000, "2023-03-15"},
        {"mmmm", 45000, "2023-03-15"},
        {"yyyy\\-mm\\-dd", 45000, "2023-03-15"},
        {"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", 45000, "2023-03-15"},
        {"yyyy/m/d aaaa", 45000, "2023-03-15"},
        {"h:mm", 0.31458333333333333, "07:33"},
        {"h:mm AM/PM", 0.31458333333333333, "07:33"},
        {"hh:mm:ss a/p", 0.75, "18:00"},
        {"[DBNum1]h\"时\"mm\"分\"", 0.5, "12:00"},
        {"上午/下午h\"时\"mm\"分\"ss\"秒\"", 0.5000115740740741, "12:00:01"},
        {"mm:ss", 0.000694444444, "00:01"},
        {"h:mm", 45000.31458333333, "07:33"},
        {"[h]:mm:ss", 1.5, "36:00"},
        {"[mm]:ss", 0.0625, "01:30"},
        {"yyyy-mm-dd hh:mm:ss", 45000.5, "2023-03-15 12:00"},
        {"yyyy/m/d h:mm", 45000.75001157407, "2023-03-15 18:00:01"},
        {"yyyy-mm-dd h:mm:ss", 45000, "2023-03-15"},
        {"0%", 0.125, "13%"},
        {"0.00%", 0.9567, "95.67%"},
        {"0.0%", -0.0004, "0.0%"},
        {"#,##0.00%", 0.285, "28.50%"},
        {"0%", 0.285, "29%"},
        // Student numbers kept with their zeros by the format
        {"000", 1, "001"},
        {"00000000", 2024001, "02024001"},
        {"00;-00", 7, "07"},
        {"00", 123, "123"},
        {"000", 1.5, "-"},
        {"000", -1, "-"},
        {"0", 39956, "-"},
        {"0.00", 39956, "-"},
        {"#,##0", 39956, "-"},
        {"\"第\"0\"名\"", 3, "-"},
        {"General", 39956, "-"},
        {"@", 39956, "-"},
        {"0.00E+00", 39956, "-"},
        {"[Red]0.00;[Blue]-0.00", 39956, "-"},
        {"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", 39956, "-"},
        {"\"yyyy\"0", 39956, "-"},
        {"0.00\\%", 0.5, "-"},
        {"\"%\"0", 0.5, "-"},
        {"", 39956, "-"},
        // A day before 1900 as LibreOffice writes it
        {"yyyy\\-mm\\-dd", -363, "1899-01-01"},
        // A value that names no day keeps the plain number
        {"h:mm", -0.5, "-"},
        {"yyyy-mm-dd", 3e6, "-"},
    };
    for (const auto& c : cases) {
        // Codes and texts hold Chinese characters, so both are decoded as UTF-8. The message names
        // the code and serial, since one expectation serves the whole table.
        EXPECT_EQ(shown(CellNumberFormat::fromCode(QString::fromUtf8(c.code)), c.serial),
                  QString::fromUtf8(c.text))
            << c.code << " " << c.serial;
    }
}

// The ids just outside the date and time ranges are probed too: 47 is a time while 48 and 49 keep
// the number, and 58 is a date while 59 is not. Id 10 turns 0.12345 into 12.345 percent, which
// rounds to 12.35%.
TEST_F(CellNumberFormatTest, BuiltInFormatsByNumber) {
    const struct {
        int id;
        double serial;
        const char* text;
    } cases[] = {{14, 39956, "2009-05-23"},
                 {15, 39956, "2009-05-23"},
                 {17, 39956, "2009-05-23"},
                 {18, 0.75, "18:00"},
                 {20, 0.3145833333, "07:33"},
                 {21, 0.3145949074, "07:33:01"},
                 {22, 45000.5, "2023-03-15 12:00"},
                 {22, 45000, "2023-03-15"},
                 {27, 39956, "2009-05-23"},
                 {31, 39956, "2009-05-23"},
                 {32, 0.5, "12:00"},
                 {35, 0.5, "12:00"},
                 {36, 39956, "2009-05-23"},
                 {45, 0.5, "12:00"},
                 {46, 1.25, "30:00"},
                 {47, 0.5, "12:00"},
                 {50, 39956, "2009-05-23"},
                 {55, 0.5, "12:00"},
                 {56, 0.5, "12:00"},
                 {57, 39956, "2009-05-23"},
                 {58, 39956, "2009-05-23"},
                 {9, 0.5, "50%"},
                 {10, 0.12345, "12.35%"},
                 {0, 39956, "-"},
                 {1, 39956, "-"},
                 {2, 39956, "-"},
                 {13, 39956, "-"},
                 {23, 39956, "-"},
                 {37, 39956, "-"},
                 {44, 39956, "-"},
                 {48, 39956, "-"},
                 {49, 39956, "-"},
                 {59, 39956, "-"},
                 {164, 39956, "-"}};
    for (const auto& c : cases) {
        EXPECT_EQ(shown(CellNumberFormat::builtIn(c.id), c.serial), QString::fromUtf8(c.text)) << c.id;
    }
}

TEST_F(CellNumberFormatTest, Workbooks1904CountFromTheirOwnEpoch) {
    const CellNumberFormat date = CellNumberFormat::builtIn(14);
    // The two epochs lie 1462 days apart, so 38494 counted from 1904 is the day that 39956 names
    // in the other system. Without the flag the same serial lands four years and a day earlier.
    EXPECT_EQ(shown(date, 38494, true), QStringLiteral("2009-05-23"));
    EXPECT_EQ(shown(date, 38494, false), QStringLiteral("2005-05-22"));
    EXPECT_EQ(shown(CellNumberFormat::builtIn(22), 38494.8125, true), QStringLiteral("2009-05-23 19:30"));
    // a time of day is the same in either system
    EXPECT_EQ(shown(CellNumberFormat::builtIn(20), 0.8125, true), QStringLiteral("19:30"));
}
