/*
 * Checks the cleaning of imported cell texts and the limits on their length. Each rule sets a
 * maximum length and whether tabs and line breaks may stay; a cell is cleaned first and measured
 * afterwards. Applying the rules to a row changes its cells in place and returns a note for each
 * cell that was too long.
 */
#include "spreadsheet/SheetCellText.h"

#include "KivoraTest.h"

#include <gtest/gtest.h>

using SheetCellTextTest = KivoraTest;
using namespace SheetCellText;

// Hidden characters go from every imported text; tabs and line breaks stay
// only where a field holds several lines.
TEST_F(SheetCellTextTest, ControlCharactersAndDirectionMarksAreRemoved)
{
    // The first text is given its length because the U+0000 inside it would otherwise end the
    // string.
    const struct {
        QString cell;
        Rule rule;
        QString expected;
    } cases[] = {
        {QString::fromUtf16(u"张\u0000三\u0007", 4), kName, "张三"},
        {QString::fromUtf16(u"\u202E李四\u202C"), kName, "李四"},
        {QString::fromUtf16(u"\u2066王五\u2069\u202A\u202B\u202D\u2067\u2068"), kName, "王五"},
        {"2024\t001\r\n", kName, "2024001"},
        {QString::fromUtf16(u" 第一行\n\t第二行\u001F "), kText, "第一行\n\t第二行"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cleaned(c.cell, c.rule), c.expected) << c.cell.toStdString();
    }
}

TEST_F(SheetCellTextTest, TextsLongerThanTheirFieldAreRefused)
{
    // Three emoji joined by zero-width joiners show as one character but take eight UTF-16 units.
    // Fifty of them fit a limit of 50, so the limit counts visible characters and not units.
    const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const struct {
        QString cell;
        Rule rule;
        bool kept;
    } cases[] = {
        {QString(50, QChar(u'名')), kName, true},
        {QString(51, QChar(u'名')), kName, false},
        {QString(50, QChar(u'名')) + "\n\n", kName, true},
        {family.repeated(50), kName, true},
        {family.repeated(51), kName, false},
        {QString(200, QChar(u'1')), kLine, true},
        {QString(201, QChar(u'1')), kLine, false},
        {QString(2000, QChar(u'字')), kText, true},
        {QString(32767, QChar(u'字')), kText, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cleaned(c.cell, c.rule).has_value(), c.kept) << c.cell.size();
    }
    EXPECT_EQ(tooLongReason(kName), "超过 50 字，未导入");
}

// A cell too long for its column is emptied and named by its row and header.
TEST_F(SheetCellTextTest, ApplyingTheRulesNamesEachCellLeftOut)
{
    QStringList cells{"张\u0001三", QString(51, QChar(u'楼')), QString(60, QChar(u'注')),
                      QString(2001, QChar(u'址'))};
    const QStringList header{"姓名", " 宿舍楼 ", "家庭备注", "家庭住址"};
    // Only column 1 is held to the 50 characters of a name. The 60 characters in column 2 stay
    // because kText allows 2000.
    const auto notes =
        applyRules(cells, 7, header, [](qsizetype column) { return column == 1 ? kName : kText; });
    EXPECT_EQ(cells, QStringList({"张三", "", QString(60, QChar(u'注')), ""}));
    // The notes carry the row number passed in and the header without its surrounding spaces.
    EXPECT_EQ(notes, (QList<SkippedSheetRow>{{7, "超过 50 字，未导入", "宿舍楼"},
                                             {7, "超过 2000 字，未导入", "家庭住址"}}));
    EXPECT_EQ(notes.first().line(), "第7行「宿舍楼」：超过 50 字，未导入");
    // A note without a column leaves out the brackets.
    EXPECT_EQ(SkippedSheetRow({3, "学号为空"}).line(), "第3行：学号为空");
}
