/*
 * Table-driven checks of how header cells and student numbers of an imported sheet are normalised
 * before anything is looked up. A header is stripped of spaces, asterisks and invisible
 * characters, passed through an alias table and mapped to a column index; value then reads a data
 * row through that index. Student numbers have their own cleanup, which drops a decimal part.
 */
#include "spreadsheet/SheetImportConventions.h"

#include "KivoraTest.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/SheetTextCleanup.h"

#include <gtest/gtest.h>

using SheetImportConventionsTest = KivoraTest;
using namespace SheetImportConventions;

TEST_F(SheetImportConventionsTest, CompactRemovesSpacesMarksAndInvisibleCharacters) {
    const struct {
        QString in;
        QString out;
    } cases[] = {{"学 号*", "学号"},
                 {QStringLiteral("\u200B姓\u200C名\u200D\uFEFF\u2060"), "姓名"},
                 {QStringLiteral("\u3000性\u00A0别\r\n\t"), "性别"},
                 {"*", ""},
                 {"A*B", "AB"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ExcelIO::compactHeader(c.in), c.out);
    }
}

TEST_F(SheetImportConventionsTest, StudentNumberKeepsTheTextBeforeThePoint) {
    // 2.024330106010001E15 has 15 decimals for an exponent of 15, so all 16 digits are known.
    // 2.02401E+11 has 5 decimals for 11 places, so it stays as text.
    const struct {
        QString in;
        QString out;
    } cases[] = {{"2024001", "2024001"},
                 {" 2024 001 ", "2024001"},
                 {"2024001.0", "2024001"},
                 {QStringLiteral("2024001．0"), "2024001"},
                 {"12.5", "12"},
                 {"*2024001\u200B", "2024001"},
                 {QStringLiteral("２０２４００１．０"), "2024001"},
                 {".5", ""},
                 // Scientific notation: whole when every digit is written,
                 // else no number of the class
                 {"2.024330106010001E15", "2024330106010001"},
                 {"2.024330106010001e+15", "2024330106010001"},
                 {"2.02401E+11", "2.02401E+11"},
                 {QStringLiteral("２.０２４０１E+11"), "2.02401E+11"},
                 {"1.5E0", "1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SheetTextCleanup::studentNumber(c.in), c.out);
    }
}

TEST_F(SheetImportConventionsTest, HeaderMapUsesAliasesAndTheRightmostColumn) {
    const AliasTable aliases{{"学生姓名", "姓名"}};
    // The cells "*" and "  " compact to nothing and get no entry. 学号 stands at 1 and 5, and the
    // later column wins.
    const HeaderMap map = columnIndex({"学生姓名", "学号*", "性 别", "*", "  ", "学号"}, aliases);
    EXPECT_EQ(map, (HeaderMap{{"姓名", 0}, {"学号", 5}, {"性别", 2}}));

    // The row has three cells while 学号 maps to column 5: a short row gives an empty value, as does
    // 班级, which has no column.
    const QStringList row{" 张三 ", "x", "男"};
    EXPECT_EQ(value("姓名", row, map), "张三");
    EXPECT_EQ(value("性别", row, map), "男");
    EXPECT_EQ(value("学号", row, map), "");
    EXPECT_EQ(value("班级", row, map), "");
    EXPECT_EQ(sheetRowNumber(0), 2);
}

// A roster with both 学号 and 学籍号 (the national student ID): the column
// headed by the title itself is the number, whichever side the other stands.
TEST_F(SheetImportConventionsTest, AnExactHeaderBeatsAnAliasWhateverTheOrder) {
    const AliasTable aliases{{"学籍号", "学号"}, {"编号", "学号"}};
    const struct {
        QStringList header;
        int number;
    } cases[] = {{{"学号", "学籍号"}, 0}, {{"学籍号", "学 号"}, 1}, {{"学籍号", "学号", "编号"}, 1},
                 {{"学号", "姓名", "学号"}, 2}, {{"学籍号", "编号"}, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(columnIndex(c.header, aliases).value("学号"), c.number) << c.header.join(',').toStdString();
    }
}
