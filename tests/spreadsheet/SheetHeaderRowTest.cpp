/*
 * Checks how the header of an imported sheet is found and how rows that are no data are dropped. A
 * rule supplies three things: how a cell maps to a known column, which set of columns makes a
 * header, and which columns are the keys that identify a student. The result starts with the
 * header, joined with a second header row where there is one, and the rows that follow keep their
 * original numbers. If no header is found, the sheet comes back unchanged.
 */
#include "spreadsheet/SheetHeaderRow.h"

#include "KivoraTest.h"
#include "NumberedSheet.h"
#include "spreadsheet/SheetImportConventions.h"

#include <gtest/gtest.h>

namespace {

// An import whose header needs 学号 or 姓名, and whose columns are 学号,
// 姓名, 语文, 数学, 分数 and 排名.
const SheetHeaderRow::Rule scoreRule{
    [](const QString& cell) {
        // The pair lets 学生姓名 count as 姓名, so headers in either wording are recognized.
        return SheetImportConventions::headerOf(cell, {{"学生姓名", "姓名"}},
                                                {"学号", "姓名", "语文", "数学", "分数", "排名"});
    },
    [](const QSet<QString>& columns) { return columns.contains("学号") || columns.contains("姓名"); },
    {"学号", "姓名"}};

} // namespace

using SheetHeaderRowTest = KivoraTest;

// Titles, date lines and group titles as hand-made sheets put them around
// the header; the rows keep the numbers the spreadsheet shows.
TEST_F(SheetHeaderRowTest, TheHeaderIsFoundAmongTheFirstRows)
{
    // The header comes back in its own wording: 学生姓名 is not replaced by the column name it stands
    // for.
    const QStringList header{"学号", "学生姓名", "语文"};
    const QStringList student{"1", "张三", "90"};
    // Filler takes up every row that is searched, so the header appended next lies just past the
    // limit and must not be found.
    QList<QStringList> deep(SheetHeaderRow::kRowsSearched, QStringList{"说明"});
    deep.append(header);
    // A second header row is merged into the first, and the student below stays row 3. Where both
    // rows name something in a column, a subject replaces the group title 各科成绩, but 分数 does not
    // replace 语文; 排名 fills the column without a heading. A student's row is not merged even if one
    // of its cells reads 分数, because its key cells hold values.
    const struct {
        const char* name;
        QList<QStringList> rows;
        QList<NumberedRow> expected;
    } cases[] = {
        {"header first", {header, student}, {{1, header}, {2, student}}},
        {"title and date line above",
         {{"三年二班期中成绩"}, {"2024-06-01"}, header, student},
         {{3, header}, {4, student}}},
        {"no header among the first rows: the rows stay", deep, numberedSheet(deep)},
        {"a group title over the subjects",
         {{"学号", "姓名", "各科成绩"}, {"", "", "语文", "数学"}, student},
         {{1, {"学号", "姓名", "语文", "数学"}}, {3, student}}},
        {"the key cells carried down by a merged header cell",
         {{"学号", "姓名", "各科成绩"}, {"学号", "姓名", "语文", "数学"}, student},
         {{1, {"学号", "姓名", "语文", "数学"}}, {3, student}}},
        {"a second row of 分数 and 排名 under the subjects keeps them",
         {{"学号", "姓名", "语文", "", "数学"}, {"", "", "分数", "排名", "分数", "排名"}, student},
         {{1, {"学号", "姓名", "语文", "排名", "数学", "排名"}}, {3, student}}},
        {"the first student is no header row",
         {{"学号", "姓名", "语文", "备注"}, {"1", "张三", "90", "分数"}},
         {{1, {"学号", "姓名", "语文", "备注"}}, {2, {"1", "张三", "90", "分数"}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SheetHeaderRow::fromHeader(numberedSheet(c.rows), scoreRule), c.expected) << c.name;
    }
}

// A sheet saved from a printed report keeps what each page added between the
// students: the header again, the page number, totals and signatures.
TEST_F(SheetHeaderRowTest, RowsAPrintedPageAddsArePassedOver)
{
    const QStringList header{"学号", "姓名", "语文"};
    const QStringList first{"1", "张三", "90"};
    const QStringList second{"2", "李四", "80"};
    // Rows are dropped without renumbering, so the student after a repeated header is still row 4.
    // What stands in the key columns decides on totals: 合计 beside 2人 is a summary line, but 合计
    // beside 赵六 is a student. In the same way 第2页 is dropped when it fills the row by itself and
    // kept as a cell of 王五. One repeated heading is not enough to make a row a header.
    const struct {
        const char* name;
        QList<QStringList> rows;
        QList<NumberedRow> expected;
    } cases[] = {
        {"the header repeated on the next page",
         {header, first, header, second},
         {{1, header}, {2, first}, {4, second}}},
        {"the header repeated in other wordings and widths",
         {header, first, {" 学 号 ", "学生姓名", "语文*"}, second},
         {{1, header}, {2, first}, {4, second}}},
        {"page numbers in one cell or two",
         {header,
          first,
          {QString::fromUtf16(u"第１页/共２页")},
          {"", "第 2 页", "共 2 页"},
          second,
          {"第2页，共2页"}},
         {{1, header}, {2, first}, {5, second}}},
        {"totals, averages and signatures",
         {header, first, second, {"合计", "", "170"}, {"", "平均分", "85"}, {"班主任签字：", "", "日期："}},
         {{1, header}, {2, first}, {3, second}}},
        {"a total that counts the students in a key column",
         {header, first, second, {"合计", "2人", "170"}, {"", "平均分", "85"}},
         {{1, header}, {2, first}, {3, second}}},
        {"students whose cells only look like those lines stay",
         {header, {"3", "王五", "第2页"}, {"合计", "赵六", "60"}, {"4", "钱七", "合计"}},
         {{1, header}, {2, {"3", "王五", "第2页"}}, {3, {"合计", "赵六", "60"}}, {4, {"4", "钱七", "合计"}}}},
        {"a row repeating only the number heading beside a student stays",
         {header, {"学号", "张三", "90"}},
         {{1, header}, {2, {"学号", "张三", "90"}}}},
    };
    for (const auto& c : cases) {
        // Comparing the numbers together with the cells also catches a row that is kept but
        // renumbered.
        EXPECT_EQ(SheetHeaderRow::fromHeader(numberedSheet(c.rows), scoreRule), c.expected) << c.name;
    }
}
