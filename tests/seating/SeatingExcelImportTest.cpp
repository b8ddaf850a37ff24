/*
 * Checks how seating spreadsheets become charts and how exported ones come back. importList reads
 * rows that name 排 and 列, importVisual reads a grid drawn like the room, and importFile opens a
 * file, picks the sheet and the reader, and refuses what would seat nobody. A successful import
 * gives a new chart together with a result that counts placed and blocked seats and lists skipped
 * rows; a refusal reaches the test as text through messageOf, which is empty when the call went
 * through. Charts are written as strings, one token for a seat: a student's local id, a dot for
 * empty, # for blocked. chartOf builds a chart from them and rowsOf turns one back for comparison.
 */
#include "CraftedWorkbook.h"
#include "RowStudentCases.h"
#include "SeatingTestSupport.h"
#include "seating/SeatingExcelService.h"
#include "seating/SeatingExport.h"
#include "spreadsheet/ExcelIO.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using namespace SeatingTest;
namespace Excel = SeatingExcelService;

namespace {

// The tests lean on the oddities of this class: two 张三 told apart only by number, 赵四 without a
// number, and two 刘洋 whose numbers begin with a letter. Changing an entry changes expected texts
// throughout the file.
const QList<StudentListItem> classList{
    student("s1", "2024001", Gender::Male, "张一"),  student("s2", "2024002", Gender::Female, "李二"),
    student("s3", "2024003", Gender::Male, "王三"),  student("z1", "2024011", Gender::Male, "张三"),
    student("z2", "2024012", Gender::Male, "张三"),  student("s4", "", Gender::Female, "赵四"),
    student("l1", "G2024021", Gender::Male, "刘洋"), student("l2", "G2024022", Gender::Female, "刘洋")};

// Keyed by local id, because that is what a seat stores. A repeated id would keep the last item.
QHash<QString, StudentListItem> mapOf(const QList<StudentListItem>& students)
{
    QHash<QString, StudentListItem> map;
    for (const StudentListItem& item : students) {
        map.insert(item.localId, item);
    }
    return map;
}

// Opening for writing empties an existing file, so tests can reuse one name for several cases. The
// bytes are flushed when the QFile goes out of scope, before the caller reads the path. The check
// is an EXPECT because a fatal assertion cannot be used in a function that returns a value.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Puts row and reason into one string, so a single comparison covers the number, the wording and
// the order of the skipped rows.
QStringList skippedLines(const SeatingExcelImportResult& result)
{
    QStringList lines;
    for (const auto& skipped : result.skipped) {
        lines.append(QStringLiteral("%1:%2").arg(skipped.row).arg(skipped.reason));
    }
    return lines;
}

const QStringList header{"排", "列", "学号", "姓名", "状态"};

// A read row without the empty cells at its end.
QStringList filled(QStringList row)
{
    // Stops at the first filled cell from the right. Empty cells further left stay, since a cell's
    // position is what ties it to its column.
    while (!row.isEmpty() && row.last().isEmpty()) {
        row.removeLast();
    }
    return row;
}

} // namespace

class SeatingExcelImportTest : public SeatingStoreFixture {};

TEST_F(SeatingExcelImportTest, TemplateListsEverySeatOrShowsSamples)
{
    // Six rows of eight seats give 48 lines, and the header makes 49. The seat at zero-based row r
    // and column c stands at index r * 8 + c + 1, so seat (1, 0) is at index 9.
    SeatingChart chart = chartOf({});
    chart.rows = 6;
    chart.cols = 8;
    chart.ensureSeats();
    chart.seat(0, 1)->studentLocalId = QStringLiteral("s1");
    // The seat is both taken and blocked, and the template has to write both facts in its row.
    chart.seat(0, 1)->isBlocked = true;
    // No student in the map has this id, so the seat's row comes out like that of an empty seat.
    chart.seat(1, 0)->studentLocalId = QStringLiteral("gone");
    const SheetRows rows = ExcelIO::readRows(Excel::templateFile(chart, mapOf(classList)));
    ASSERT_EQ(rows.size(), 49);
    EXPECT_EQ(rows.at(0), header);
    EXPECT_EQ(filled(rows.at(1)), QStringList({"1", "1"}));
    EXPECT_EQ(filled(rows.at(2)), QStringList({"1", "2", "2024001", "张一", "不排"}));
    EXPECT_EQ(filled(rows.at(9)), QStringList({"2", "1"}));
    EXPECT_EQ(filled(rows.at(48)), QStringList({"6", "8"}));

    // A chart without seats gives made-up sample rows instead, which show one seat by number and
    // name and one marked 不排.
    SheetRows samples = ExcelIO::readRows(Excel::templateFile(SeatingChart{}, {}));
    std::transform(samples.begin(), samples.end(), samples.begin(), filled);
    EXPECT_EQ(samples, SheetRows({header, {"1", "1", "2024001", "张三"}, {"1", "2", "", "", "不排"},
                                  {"1", "3", "2024002", "李四"}}));
}

TEST_F(SeatingExcelImportTest, HeadersAndCells)
{
    // Other wordings of the column names count, and so do names with a star or spaces around them.
    // A row with 排 but neither 列 nor a student column is no header, and neither is a caption.
    const struct {
        QStringList row;
        bool listHeader;
    } headerRows[] = {{{"第几排", "座位列", "学籍号", "学生姓名", "备注"}, true},
                      {{" *排", "列 ", "姓名"}, true},
                      {{"排", "状态"}, false},
                      {{"三年二班座位表"}, false}};
    for (const auto& c : headerRows) {
        EXPECT_EQ(Excel::isListHeader(c.row), c.listHeader) << c.row.join(',').toStdString();
    }
    // Called directly, importList takes the first row as the header and says which columns are
    // missing. A student column and both position columns are needed.
    EXPECT_EQ(messageOf([] { Excel::importList({{"排", "列", "状态"}, {"1", "1", "不排"}}, chartOf({". ."}), {}); }),
              "表头需包含「学号」或「姓名」。");
    EXPECT_EQ(messageOf([] { Excel::importList({{"排", "学号"}, {"1", "1"}}, chartOf({". ."}), {}); }),
              "表头需包含「排」和「列」。请先下载模板。");
    // A remark in the status column alone makes no seat row, so this list has nothing to read.
    EXPECT_EQ(messageOf([] { Excel::importList({header, {"", "", "", "", "备注"}}, chartOf({". ."}), {}); }),
              "没有读到有效座位行。");

    // A number may carry 第, its unit, spaces, a leading zero or full-width digits. Decimals,
    // Chinese numerals and texts without a digit give no index, which is why the last four cases
    // expect an empty optional.
    const struct {
        QString text;
        std::optional<qint64> index;
    } indexes[] = {{"第3排", 3}, {" 07 ", 7}, {"5列", 5}, {"第１２排", 12},
                   {"3.0", {}},  {"三", {}},  {"", {}},   {"第排", {}}};
    for (const auto& c : indexes) {
        EXPECT_EQ(Excel::parseIndex(c.text), c.index) << c.text.toStdString();
    }
    // Spaces inside the word are ignored. 空 means an empty seat, which is not the same as a
    // blocked one.
    EXPECT_TRUE(Excel::isBlockedToken(" 禁 用 "));
    EXPECT_FALSE(Excel::isBlockedToken("空"));
}

TEST_F(SeatingExcelImportTest, ListRowsPlaceBlockEmptyOrSkip)
{
    // A student unknown to the class sits at 1-1 and seat 2-2 is blocked, so the rows below can
    // show a seat being emptied and one being unblocked.
    SeatingChart chart = chartOf({"x . . .", ". # . .", ". . . ."});
    // The number in each remark is the row as a spreadsheet counts it: the header is row 1, so the
    // first seat is row 2. Skipped rows are reported by this number.
    const SheetRows rows{
        header,
        {"1", "2", "", "王三"},               // 2: by name
        {"1", "3", "2024002.0", ""},          // 3: by number
        {"2", "2", "2024001", ""},            // 4: unblocks and seats
        {"第3排", "1", "2024001", "张一"},    // 5: the same student again: ends here
        {"1", "4", "2024003", "不排"},        // 6: blocked even beside a number
        {"1", "1"},                           // 7: empties the seat, counted nowhere
        {"3.0", "1", "", "王三"},             // 8
        {"三", "1", "", "王三"},              // 9
        {"21", "1", "", "王三"},              // 10
        {"2", "3", "9999", "王三"},           // 11: unknown number, matching name
        {"2", "4", "", "张三"},               // 12: two students of that name
        {"3", "4", "", "*"},                  // 13
        {"", "", "", "", "备注"},             // 14: nothing to read
    };
    // Rows 2 and 3 seat s3 and s2. Row 4 unblocks 2-2 for s1, and row 5 moves s1 on to 3-1, which
    // leaves 2-2 empty and no longer blocked. Row 6 blocks 1-4 although it names a student, and
    // row 7 clears the unknown student from 1-1.
    const auto [imported, result] = Excel::importList(rows, chart, classList);
    EXPECT_EQ(rowsOf(imported), QStringList({". s3 s2 #", ". . . .", "s1 . . ."}));
    EXPECT_EQ(result.placed, 3) << "张一 moved by a later row fills one seat";
    EXPECT_EQ(result.blocked, 1);
    // A trailing .0 is forgiven in a 学号, as row 3 shows, but not in 排 or 列. A 学号 nobody has is
    // final: the matching name beside it in row 11 does not rescue the row.
    EXPECT_EQ(skippedLines(result),
              QStringList({"8:排/列需为 1–20 的数字", "9:排/列需为 1–20 的数字", "10:排/列超出 1–20",
                           "11:学号「9999」不在本班学生中", "12:姓名「张三」有重名，请改填学号", "13:未填写学号或姓名"}));
    EXPECT_EQ(rowsOf(chart).first(), "x . . .") << "the chart handed in stays";
}

TEST_F(SeatingExcelImportTest, ListImportGrowsButNeverShrinks)
{
    // Only the size and aisles are set and no seats are built, so the import has to provide them.
    // Seat 10-2 needs two more rows while column 2 already fits, hence 10 rows and still 8
    // columns.
    SeatingChart eight = chartOf({});
    eight.rows = 8;
    eight.cols = 8;
    eight.aisles = {3, 6};
    const auto grown = Excel::importList({header, {"10", "2", "", "王三"}}, eight, classList).first;
    EXPECT_EQ(grown.rows, 10);
    EXPECT_EQ(grown.cols, 8);
    EXPECT_EQ(grown.seat(9, 1)->studentLocalId, "s3");

    // The aisle after column 13 and the student in the last column lie far outside what the list
    // mentions. Both must survive when the chart grows by a row.
    SeatingChart wide = chartOf({});
    wide.rows = 10;
    wide.cols = 15;
    wide.aisles = {13};
    wide.ensureSeats();
    wide.seat(0, 14)->studentLocalId = QStringLiteral("s1");
    const auto taller = Excel::importList({header, {"11", "1", "", "王三"}}, wide, classList).first;
    EXPECT_EQ(taller.rows, 11);
    EXPECT_EQ(taller.cols, 15);
    EXPECT_EQ(taller.aisles, QList<qint64>({13}));
    EXPECT_EQ(taller.seat(0, 14)->studentLocalId, "s1");

    // 20 by 20 is the largest chart, in line with the range that skipped rows are told.
    const auto largest = Excel::importList({header, {"20", "20", "", "王三"}}, eight, classList).first;
    EXPECT_EQ(largest.rows, 20);
    EXPECT_EQ(largest.cols, 20);
}

TEST_F(SeatingExcelImportTest, Summary)
{
    // The lines come in a fixed order: placed, blocked, the heading for skipped rows, then their
    // reasons.
    SeatingExcelImportResult result;
    result.placed = 40;
    result.blocked = 2;
    result.skipped = {{7, "姓名「钱七」不在本班学生中"}};
    EXPECT_EQ(result.summary(), "已安排 40 个座位\n标记不排 2 格\n跳过 1 行：\n第7行：姓名「钱七」不在本班学生中");

    // Rows 2 to 10 make nine skipped rows, of which eight are listed. The sum below is the placed
    // line, the heading, eight reasons and the line for the remainder. Nothing is blocked, so that
    // line is left out.
    SeatingExcelImportResult many;
    for (int row = 2; row <= 10; ++row) {
        many.skipped.append(SeatingExcelImportResult::Skipped{row, "x"});
    }
    EXPECT_EQ(many.summary().split('\n').size(), 1 + 1 + 8 + 1);
    EXPECT_TRUE(many.summary().endsWith("第9行：x\n…其余 1 行略"));
    // Eight skipped rows fit exactly, so the line for the remainder disappears.
    many.skipped.removeLast();
    EXPECT_TRUE(many.summary().endsWith("第9行：x"));

    // importList itself accepts a list that seats nobody and returns the chart as it was. Refusing
    // such a list is left to importFile.
    const auto [kept, allSkipped] =
        Excel::importList({header, {"1", "1", "", "无名"}}, chartOf({"s1 ."}), classList);
    EXPECT_EQ(rowsOf(kept), QStringList({"s1 ."}));
    EXPECT_TRUE(allSkipped.summary().startsWith("已安排 0 个座位\n跳过 1 行："));
}

TEST_F(SeatingExcelImportTest, FilesAreSniffedByContent)
{
    // The two contents seat the same student in different places, 1-1 in the workbook and 1-2 in
    // the text, so the outcome also tells which content was read.
    const QByteArray workbook = ExcelIO::writeXLSX("座位表", {header, {"1", "1", "", "王三"}});
    const QByteArray csv = QStringLiteral("排,列,姓名\n1,2,王三\n").toUtf8();
    const QByteArray ole = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(64, '\0');
    const QString legacy = QStringLiteral("这是旧版 Excel（.xls），应用无法直接导入。请用电脑上的 Excel 或 WPS 打开，另存为 .xlsx 或 .csv 后再导入。");
    // A workbook is read under .xlsx or .xls, whatever the case of the letters. Text is read under
    // .csv or .txt, but under .xls it gets the advice for old Excel files. The ole content gets
    // that advice even under .xlsx or .csv.
    const struct {
        QString name;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"a.XLSX", workbook, "s3 ."},
        {"b.xls", workbook, "s3 ."},
        {"c.csv", csv, ". s3"},
        {"d.txt", csv, ". s3"},
        {"e.csv", workbook, "error"},
        {"f.xls", csv, legacy},
        {"g.xlsx", ole, legacy},
        {"h.csv", ole, legacy},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(homePath() + "/" + c.name, c.bytes);
        QString outcome;
        // Either the import fills outcome or the refusal fills message, never both, so one
        // comparison below serves both kinds of case.
        const QString message = messageOf([&] { outcome = rowsOf(Excel::importFile(path, chartOf({". ."}), classList).first).join('/'); });
        // A workbook named .csv only has to be refused; the wording is left open.
        if (c.expected == "error") {
            EXPECT_FALSE(message.isEmpty()) << c.name.toStdString();
        } else {
            EXPECT_EQ(message.isEmpty() ? outcome : message, c.expected) << c.name.toStdString();
        }
    }
    // Skipped rows are named by the number the spreadsheet shows, blank lines counted.
    const QString gaps =
        writeFile(homePath() + "/gaps.csv", QStringLiteral("排,列,姓名\n1,2,王三\n\n\n1,1,无名\n").toUtf8());
    const auto [unchanged, gapsResult] = Excel::importFile(gaps, chartOf({". ."}), classList);
    EXPECT_EQ(skippedLines(gapsResult), QStringList({"5:姓名「无名」不在本班学生中"}));

    // Neither a list header nor a sign of a drawn grid is found here, so the file is refused with
    // a hint at the forms that can be read.
    const QString unknown = writeFile(homePath() + "/u.csv", "甲,乙\n1,2\n");
    EXPECT_EQ(messageOf([&] { Excel::importFile(unknown, chartOf({". ."}), classList); }),
              "无法识别表格。请使用「排 / 列 / 学号或姓名」模板，或导入本应用导出的座位 Excel。");
}

// A list printed from another program repeats its header on each page and
// numbers the pages; those lines seat nobody and are no mistake.
TEST_F(SeatingExcelImportTest, AListPrintedOnTwoPagesSeatsItsStudents)
{
    const QString path = writeFile(
        homePath() + "/printed.csv",
        QStringLiteral("排,列,学号,姓名\n1,1,,王三\n第1页/共2页\n排,列,学号,姓名\n1,2,,李二\n").toUtf8());
    const auto [imported, result] = Excel::importFile(path, chartOf({". ."}), classList);
    EXPECT_EQ(rowsOf(imported), QStringList({"s3 s2"}));
    // The summary is a single line, so the page line and the repeated header were not counted as
    // skipped rows.
    EXPECT_EQ(result.summary(), "已安排 2 个座位");
}

// A list a script wrote keeps formulas without their results: a row read by
// such a cell is named instead of refused as no number or left to empty its
// seat.
TEST_F(SeatingExcelImportTest, ListFormulasWithoutResultsAreNamed)
{
    // Follows the name of the column holding the formula, so the user can find the cell.
    const QString reason = "：公式没有计算结果，请在表格程序中打开并保存后再导入";
    const QString lookup = "=VLOOKUP(C4,名单!A:B,2,0)";
    // In crafted cells a leading # makes a number and a leading = a formula without a stored
    // result. Row 4 would empty seat 2-1 if its missing name were read as blank, yet s1 must stay
    // there. Row 5 has a valid 学号 and is still skipped, because its status formula might have said
    // 不排.
    const CraftedSheet list{
        "座位", craftedRow(1, header) + craftedRow(2, {"#1", "#1", "", "王三"}) +
                    craftedRow(3, {"#1", "=B2+1", "", "李二"}) + craftedRow(4, {"#2", "#1", "", lookup}) +
                    craftedRow(5, {"#2", "#2", "2024002", "", "=IF(C5=\"\",\"不排\",\"\")"})};
    const QString path = writeFile(homePath() + "/list.xlsx", craftedWorkbook({list}));
    const auto [imported, result] = Excel::importFile(path, chartOf({". .", "s1 ."}), classList);
    EXPECT_EQ(rowsOf(imported), QStringList({"s3 .", "s1 ."}));
    EXPECT_EQ(result.summary(), "已安排 1 个座位\n跳过 3 行：\n第3行「列」" + reason + "\n第4行「姓名」" +
                                    reason + "\n第5行「状态」" + reason);

    // The only seat row depends on a formula, so nothing is left to import and the whole file is
    // refused with that reason.
    const CraftedSheet formulasOnly{"座位", craftedRow(1, header) + craftedRow(2, {"=A1", "#1", "", "王三"})};
    const QString onlyPath = writeFile(homePath() + "/only.xlsx", craftedWorkbook({formulasOnly}));
    EXPECT_EQ(messageOf([&] {
                  Excel::importFile(onlyPath, chartOf({". .", "s1 ."}), classList);
              }),
              "有 1 行无法读取，现有座位没有改动。请改正后再导入：\n第2行「排」" + reason);
}

// The template opened as CSV and saved again by a spreadsheet program holds
// 学号 as number cells without their leading zeros: each still names its
// student, the two 刘洋 included.
TEST_F(SeatingExcelImportTest, NumbersThatLostTheirLeadingZerosSeatTheirStudents)
{
    // The name cannot decide between the two 刘洋. The file lists 240317 first, so the expected
    // order l2, l1 comes about only if each shortened number finds its student.
    const QList<StudentListItem> students{student("l1", "0240304", Gender::Male, "刘洋"),
                                          student("l2", "0240317", Gender::Female, "刘洋")};
    const CraftedSheet list{"座位表导入模板", craftedRow(1, header) +
                                                  craftedRow(2, {"#1", "#1", "#240317", "刘洋"}) +
                                                  craftedRow(3, {"#1", "#2", "#240304", "刘洋"})};
    const QString path = writeFile(homePath() + "/resaved.xlsx", craftedWorkbook({list}));
    const auto [imported, result] = Excel::importFile(path, chartOf({". ."}), students);
    EXPECT_EQ(rowsOf(imported), QStringList({"l2 l1"}));
    EXPECT_EQ(result.summary(), "已安排 2 个座位");
}

// A file that seats nobody of the class is refused with what it could not
// read, instead of saved as "已安排 0 个座位": a grid would empty the chart.
TEST_F(SeatingExcelImportTest, FilesThatSeatNobodyAreRefusedWithTheirReasons)
{
    // Shared by the refusals that list reasons. What could not be read is counted in cells (处) for
    // a grid and in rows (行) for a list.
    const QString kept = "，现有座位没有改动。请改正后再导入：";
    // Blocked seats alone do not save a grid, because reading it replaces the whole chart. In a
    // list one blocked seat is enough for an import, while merely emptying a seat is not.
    const struct {
        const char* name;
        QString csv;
        // The refusal, or the summary of a file that is imported.
        QString outcome;
    } cases[] = {
        {"another class's grid", "讲台\n钱七,孙八\n周九\n",
         "有 3 处无法读取" + kept +
             "\n第2行：第1排第1列：姓名「钱七」不在本班学生中\n第2行：第1排第2列：姓名「孙八」不在本班学生中"
             "\n第3行：第2排第1列：姓名「周九」不在本班学生中"},
        {"a grid of student numbers", "讲台\n2023001,2023002\n",
         "有 2 处无法读取" + kept +
             "\n第2行：第1排第1列：姓名「2023001」不在本班学生中\n第2行：第1排第2列：姓名「2023002」不在本班"
             "学生中"},
        {"a grid of blocked seats only", "讲台\n不排,空\n空,不排\n",
         "表格里没有本班学生，现有座位没有改动。"},
        {"a list whose every row is skipped", "排,列,姓名\n1,1,无名\n1,2,张三\n",
         "有 2 行无法读取" + kept +
             "\n第2行：姓名「无名」不在本班学生中\n第3行：姓名「张三」有重名，请改填学号"},
        {"a list that only empties a seat beside a skipped row", "排,列,姓名\n1,1,\n1,2,无名\n",
         "有 1 行无法读取" + kept + "\n第3行：姓名「无名」不在本班学生中"},
        {"a list that blocks a seat is still imported", "排,列,姓名,状态\n2,2,,不排\n1,2,无名\n",
         "已安排 0 个座位\n标记不排 1 格\n跳过 1 行：\n第3行：姓名「无名」不在本班学生中"},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(homePath() + "/nobody.csv", c.csv.toUtf8());
        QString summary;
        const QString refusal = messageOf([&] {
            // The starting chart holds two students and a blocked seat, so there is something to
            // lose if a refused file were taken.
            summary = Excel::importFile(path, chartOf({"s1 s2", "# ."}), classList).second.summary();
        });
        // An empty refusal means the file was imported, and then the expected text is its summary.
        EXPECT_EQ(refusal.isEmpty() ? summary : refusal, c.outcome) << c.name;
    }
}

TEST_F(SeatingExcelImportTest, GridRules)
{
    // A caption and a podium are no seats, so a sheet with nothing else has no grid to read.
    EXPECT_EQ(messageOf([] { Excel::importVisual({{"三年二班座位表"}, {"讲台"}}, chartOf({". ."}), classList); }),
              "表格里没有座位格子。");
    // The caption promises eight columns but the row has seven cells. Refusing is better than
    // guessing which column is missing.
    EXPECT_EQ(messageOf([] {
                  Excel::importVisual({{"6排×8列 座位表"}, {"王三", "", "", "", "", "", "李二"}}, chartOf({". ."}),
                                      classList);
              }),
              "导出表的列数与「8列」对不上，请改用导入模板。");
    // Gives rows first, then columns. Spaces, the letter x and a full-width star are accepted
    // between them, but Chinese numerals are not read and give no size.
    EXPECT_EQ(Excel::parseSize("学生视角 6 排 x 8 列 一班座位表"), std::make_pair(qint64(6), qint64(8)));
    EXPECT_EQ(Excel::parseSize("6排＊8列"), std::make_pair(qint64(6), qint64(8)));
    EXPECT_EQ(Excel::parseSize("六排八列"), std::nullopt);

    // Only one column is in use, and a chart has at least two, so the second one is added empty.
    const auto oneColumn = Excel::importVisual({{"讲台"}, {"王三", ""}, {"李二"}}, chartOf({". ."}), classList).first;
    EXPECT_EQ(oneColumn.cols, 2);
    EXPECT_EQ(rowsOf(oneColumn), QStringList({"s3 .", "s2 ."}));

    // The caption is followed by 22 seat rows; those past the limit of 20 are dropped.
    SheetRows tall{{"座位表"}};
    for (int i = 0; i < 22; ++i) {
        tall.append(QStringList{"空", "空"});
    }
    EXPECT_EQ(Excel::importVisual(tall, chartOf({". ."}), classList).first.rows, 20);

    // Seen from the students' side, both directions are reversed. The last drawn row becomes the
    // first chart row and is read from right to left: empty, 张一, 不排 turns into "# s1 .". The aisle
    // after drawn column 0 of three ends up after chart column 1.
    const SheetRows mirrored{{"学生视角 2排×3列 座位表"}, {"王三", "过道", "李二", "空"}, {"", "", "张一", "不排"}};
    const auto turned = Excel::importVisual(mirrored, chartOf({". ."}), classList).first;
    EXPECT_EQ(rowsOf(turned), QStringList({"# s1 .", ". s2 s3"}));
    EXPECT_EQ(turned.aisles, QList<qint64>({1}));

    // A row holding nothing but the size sets the six rows and is still read as the first row of
    // seats. Its text is reported as an unknown name, and 王三 lands in the second row.
    const auto [captionRow, result] =
        Excel::importVisual({{"6排×2列"}, {"王三", "李二"}}, chartOf({". ."}), classList);
    EXPECT_EQ(captionRow.rows, 6);
    EXPECT_EQ(captionRow.seat(1, 0)->studentLocalId, "s3");
    EXPECT_EQ(skippedLines(result), QStringList({"1:第1排第1列：姓名「6排×2列」不在本班学生中"}));
}

TEST_F(SeatingExcelImportTest, ExportedWorkbooksImportBackFromEitherSide)
{
    // Four students are seated in the strings besides s1, s2, s3 or s4 only where named; with z2
    // added below the total is six, and the extra block at (3, 5) makes three blocked seats.
    SeatingChart chart = chartOf({"s1 . # z1 . . . .", ". . . . . . . .", "s2 . . s4 . . # .",
                                  ". . . . . . . .", "s3 . . . . . . .", ". . . . . . . ."},
                                 {3});
    chart.seat(3, 5)->isBlocked = true;
    chart.seat(5, 7)->studentLocalId = QStringLiteral("z2");
    // Renaming the second 张三 leaves no two seated students with the same name, so this test does
    // not depend on how namesakes are told apart.
    QList<StudentListItem> unique = classList;
    unique[4].name = QStringLiteral("张五");
    // The exported sheet differs between the two sides, but the chart read back must not: the
    // import has to undo the reversal.
    for (const bool studentView : {false, true}) {
        const QString path = SeatingExport::excel(chart, mapOf(unique), studentView);
        SeatingChart other = chartOf({". ."});
        const auto [imported, result] = Excel::importFile(path, other, unique);
        // The imported seats go into the chart that was handed in, which keeps its own id.
        EXPECT_EQ(imported.localId, other.localId);
        EXPECT_EQ(imported.aisles, chart.aisles) << studentView;
        EXPECT_EQ(rowsOf(imported), rowsOf(chart)) << studentView;
        EXPECT_EQ(result.placed, 6);
        EXPECT_EQ(result.blocked, 3);
        EXPECT_TRUE(result.skipped.isEmpty());
    }

    // A workbook of the older form: the class name alone and empty seat cells.
    const QString old = writeFile(homePath() + "/old.xlsx",
                                  ExcelIO::writeXLSX("座位表", {{"三年二班座位表"}, {"讲台", "", "", ""},
                                                               {"王三", "过道", "", "李二"}, {"", "", "张一", "不排"}}));
    // 过道 stands only in the first seat row and the cell below it is blank, yet the whole column
    // counts as an aisle. The other blank cells are empty seats.
    const auto [read, oldResult] = Excel::importFile(old, chartOf({". ."}), classList);
    EXPECT_EQ(rowsOf(read), QStringList({"s3 . s2", ". s1 #"}));
    EXPECT_EQ(read.aisles, QList<qint64>({0}));
    EXPECT_EQ(oldResult.placed, 3);
}

// Two 张三 of the class are told apart by the number the workbook writes
// beside their name: the file comes back as it went out, and a seat the import
// leaves out is named as the seating screen names it, from either side.
TEST_F(SeatingExcelImportTest, StudentsWhoShareANameKeepTheirSeatsThroughTheWorkbook)
{
    const SeatingChart chart = chartOf({"z1 s1 .", "s2 z2 #"});
    for (const bool studentView : {false, true}) {
        const auto [imported, result] = Excel::importFile(
            SeatingExport::excel(chart, mapOf(classList), studentView), chartOf({". ."}), classList);
        EXPECT_EQ(rowsOf(imported), rowsOf(chart)) << studentView;
        EXPECT_EQ(skippedLines(result), QStringList()) << studentView;
        EXPECT_EQ(result.summary(), "已安排 4 个座位\n标记不排 1 格") << studentView;
    }

    // From the students' side: the back row first, chart column 0 at the right.
    SheetRows edited = ExcelIO::readRows(SeatingExport::excel(chart, mapOf(classList), true));
    // Index 0 holds the caption. Index 1 is the back row "s2 z2 #" read from right to left, and
    // both 张三 carry their numbers in brackets.
    ASSERT_EQ(edited.value(1), QStringList({"不排", "张三（2024012）", "李二"}));
    ASSERT_EQ(edited.value(2), QStringList({"空", "张一", "张三（2024011）"}));
    // The two 张三 change places, each taking the number along, and 李二's cell then gets a name the
    // class does not have.
    std::swap(edited[1][1], edited[2][2]);
    edited[1][2] = QStringLiteral("钱七");
    const QString path = writeFile(homePath() + "/edited.xlsx", ExcelIO::writeXLSX("座位表", edited));
    const auto [swapped, result] = Excel::importFile(path, chart, classList);
    // Only the exchanged seats and the unknown one differ from the chart that went out. The
    // skipped cell stands last in its drawn row but is named by its chart position, second row and
    // first column.
    EXPECT_EQ(rowsOf(swapped), QStringList({"z2 s1 .", ". z1 #"}));
    EXPECT_EQ(skippedLines(result), QStringList({"2:第2排第1列：姓名「钱七」不在本班学生中"}));
}

namespace {

// A seat grid as a teacher draws it, and the chart it gives.
struct DrawnGridCase {
    // Labels the case in test output; the seats do not depend on it.
    const char* name;
    QString csv;
    // Expected seats from the teacher's side, whichever side the grid was drawn from.
    QStringList rows;
    QList<qint64> aisles = {};
    // "row:reason" of each cell left out.
    QStringList skipped = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DrawnGridCase. Without it a failing case would be shown as raw bytes instead of by its name.
void PrintTo(const DrawnGridCase& grid, std::ostream* os)
{
    *os << grid.name;
}

// Takes the store set-up from the import fixture and adds the parameter, so GetParam and homePath
// are both at hand.
class DrawnGridImportTest : public SeatingExcelImportTest,
                            public ::testing::WithParamInterface<DrawnGridCase> {};

TEST_P(DrawnGridImportTest, SeatsAreReadAsTheTeacherDrewThem)
{
    const DrawnGridCase& grid = GetParam();
    const QString path = writeFile(homePath() + "/grid.csv", grid.csv.toUtf8());
    // The chart handed in has a single row, while the expected charts have two or three: the size
    // comes from the drawing, not from the chart it replaces.
    const auto [chart, result] = Excel::importFile(path, chartOf({". ."}), classList);
    EXPECT_EQ(rowsOf(chart), grid.rows);
    EXPECT_EQ(chart.aisles, grid.aisles);
    EXPECT_EQ(skippedLines(result), grid.skipped);
}

// With the podium above, rows are read as drawn. With it below, both directions turn, so "王三,李二 /
// 张一,赵四" gives "s4 s1" and "s2 s3"; a caption naming the side overrules the podium. Row and group
// labels take up no seat. A number that belongs to a student must agree with the name beside it,
// otherwise the seat stays empty, whereas one that nobody in the class has leaves the decision to
// the name. A grid of one seat row still gives a chart of two rows.
INSTANTIATE_TEST_SUITE_P(
    TeachersGrids, DrawnGridImportTest,
    ::testing::Values(
        DrawnGridCase{
            "the podium above: the teacher's side", "讲台\n王三,李二\n张一,赵四\n", {"s3 s2", "s1 s4"}},
        DrawnGridCase{
            "the podium below: the students' side", "王三,李二\n张一,赵四\n讲台\n", {"s4 s1", "s2 s3"}},
        DrawnGridCase{"a podium written with spaces", "讲  台\n王三,李二\n张一,赵四\n", {"s3 s2", "s1 s4"}},
        DrawnGridCase{
            "a podium written with spaces below", "王三,李二\n张一,赵四\n讲 台\n", {"s4 s1", "s2 s3"}},
        DrawnGridCase{"a caption naming the teacher's side, whatever the podium",
                      "教师视角 座位表\n王三,李二\n张一,赵四\n讲台\n",
                      {"s3 s2", "s1 s4"}},
        DrawnGridCase{"rows labelled 第1排 under groups labelled 第一组",
                      "讲台\n,第一组,第二组\n第1排,王三,李二\n第2排,张一,赵四\n",
                      {"s3 s2", "s1 s4"}},
        DrawnGridCase{"rows labelled 一 and 二", "讲台\n一,王三,李二\n二,张一,赵四\n", {"s3 s2", "s1 s4"}},
        DrawnGridCase{"rows labelled 1 and 2 under groups 1组 and 2组 with an aisle between",
                      "讲台\n,1组,,2组\n1,王三,过道,李二\n2,张一,,赵四\n",
                      {"s3 s2", "s1 s4"},
                      {0}},
        DrawnGridCase{"a name drawn twice keeps its first seat",
                      "讲台\n王三,李二\n张一,王三\n",
                      {"s3 s2", "s1 ."},
                      {},
                      {"3:第2排第2列：姓名「王三」已在第1排第1列"}},
        DrawnGridCase{
            "student numbers and N号 beside the names; a number nobody has leaves the seat to the name",
            "讲台\n01 王三,\"李二\n2024002\"\n7号张一,赵四（4号）\n",
            {"s3 s2", "s1 s4"}},
        DrawnGridCase{
            "a student number beside a name two students bear",
            "讲台\n\"张三\n2024012\",王三\n张三 5号,01\n",
            {"z2 s3", ". ."},
            {},
            {"3:第2排第1列：姓名「张三 5号」有重名，请改填学号", "3:第2排第2列：姓名「01」不在本班学生中"}},
        DrawnGridCase{"a student number beside a name it does not belong to seats nobody",
                      "讲台\n2024001 王三,2024002 李二\n李二（2024001）,\n",
                      {". s2", ". ."},
                      {},
                      {"2:第1排第1列：学号 2024001 是张一，表中姓名为王三",
                       "3:第2排第1列：学号 2024001 是张一，表中姓名为李二"}},
        DrawnGridCase{"a student number in brackets, letters included",
                      "讲台\n刘洋（G2024022）,李二（2024002）\n",
                      {"l2 s2", ". ."}},
        DrawnGridCase{"labelled from the students' side, an empty row kept by its label",
                      "第3排,王三,李二\n第2排,,\n第1排,张一,赵四\n讲台\n",
                      {"s4 s1", ". .", "s2 s3"}}));

} // namespace

// The rows every import reads alike, through the seat list: the case's row
// names seat 1-1, the row under it seat 1-2. A seat is the student's only
// where the 学号 given is; the name alone never decides beside a 学号. A
// number written in the 姓名 cell is no 学号 given, and a drawn grid whose
// cell writes it reads the seat alike.
class SeatingRowStudentsTest : public SeatingExcelImportTest,
                               public ::testing::WithParamInterface<RowStudentCases::Case> {};

TEST_P(SeatingRowStudentsTest, ASeatGoesOnlyToTheStudentTheRowMeans)
{
    using RowStudentCases::Meaning;
    const RowStudentCases::Case& c = GetParam();
    QList<StudentListItem> students;
    for (const auto& [name, number] : RowStudentCases::classStudents(c)) {
        // The shown name doubles as the local id, so expected seats can be written as readable
        // names. Namesakes need different shown names for this, such as 王芳（38）.
        students.append(student(RowStudentCases::shownName(c, name, number), number, Gender::Female, name));
    }
    // This second row can be read in every case. It keeps the file from being refused for seating
    // nobody when the row under test is skipped, so the summary can be checked.
    const auto [name, number] = RowStudentCases::readRow(c);
    // The four values are filled in by one arg call, which replaces all markers in a single pass;
    // a percent sign in a value cannot be taken for a marker.
    const QString path =
        writeFile(homePath() + "/case.csv", QStringLiteral("排,列,学号,姓名\n1,1,%1,%2\n1,2,%3,%4\n")
                                                .arg(c.number, c.studentName, number, name)
                                                .toUtf8());
    const auto [chart, result] = Excel::importFile(path, chartOf({". ."}), students);
    // An empty seat holds no id and becomes an empty string, which is what the cases that seat
    // nobody compare with.
    const QString seated = chart.seat(0, 0)->studentLocalId.value_or(QString());
    const QString told = result.summary();
    switch (c.meaning) {
    case Meaning::agree:
        EXPECT_EQ(seated, "王芳");
        EXPECT_EQ(result.placed, 2);
        break;
    case Meaning::disagree:
        EXPECT_EQ(seated, "");
        EXPECT_TRUE(told.contains("第2行：" + RowStudentCases::disagreement(c))) << told.toStdString();
        break;
    // Both kinds of number are reported as unknown to the class, and the name in the same row is
    // not tried instead.
    case Meaning::unknownNumber:
    case Meaning::classOrdinal:
        EXPECT_EQ(seated, "");
        EXPECT_TRUE(told.contains("第2行：学号「" + c.number + "」不在本班学生中")) << told.toStdString();
        break;
    // The template's own sample row is named as such and left out, so only the second row is
    // placed.
    case Meaning::sample:
        EXPECT_EQ(seated, "");
        EXPECT_TRUE(told.contains("第2行：模板示例行，未导入")) << told.toStdString();
        EXPECT_EQ(result.placed, 1);
        break;
    case Meaning::numberBeforeName:
    case Meaning::seatNumberBeforeName:
    case Meaning::otherClassNumber:
    case Meaning::namesake:
    case Meaning::namesakeByNumber: {
        // A drawn grid's cell reads alike.
        const QString guessLine =
            c.meaning == Meaning::numberBeforeName ? "1 行的学号对不上本班学生，按姓名对上：李明" : "";
        // Stays empty for the cases in which nobody may be seated, a namesake without a usable
        // number among them.
        const QString student = c.meaning == Meaning::numberBeforeName       ? "李明"
                                : c.meaning == Meaning::seatNumberBeforeName ? "刘洋"
                                : c.meaning == Meaning::namesakeByNumber     ? "王芳（38）"
                                                                             : "";
        EXPECT_EQ(seated, student);
        // Only a number that matched nobody and gave way to the name counts as a guess; in the
        // other cases of this group the line must be empty.
        EXPECT_EQ(result.guesses.line(), guessLine);
        if (c.meaning == Meaning::namesake) {
            EXPECT_TRUE(told.contains("第2行：姓名「" + c.studentName + "」有重名，请改填学号"))
                << told.toStdString();
        }
        // A drawn grid has no 学号 column, so a case that fills that column has no counterpart there
        // and ends here.
        if (!c.number.isEmpty()) {
            break;
        }
        const QString grid = writeFile(homePath() + "/grid.csv",
                                       QStringLiteral("讲台\n%1,%2\n").arg(c.studentName, name).toUtf8());
        const auto [drawn, read] = Excel::importFile(grid, chartOf({". ."}), students);
        // One drawn row fills the first chart row, and the second is there only because a chart
        // has at least two. The neighbour's local id is the plain name here.
        EXPECT_EQ(rowsOf(drawn), QStringList({(student.isEmpty() ? "." : student) + " " + name, ". ."}));
        EXPECT_EQ(read.guesses.line(), guessLine);
        break;
    }
    }
}

// Takes its cases from RowStudentCases, so a case added there runs here too and needs a branch in
// the switch above if it brings a new meaning.
INSTANTIATE_TEST_SUITE_P(RowsEveryImportReadsAlike, SeatingRowStudentsTest, RowStudentCases::cases());

TEST_F(SeatingExcelImportTest, ABookIsReadFromTheClasssSheetWhereverItStands)
{
    const QList<StudentListItem> students{student("wang", "2024001", Gender::Female, "王芳"),
                                          student("li", "2024002", Gender::Male, "李明")};
    // The helper puts the class's sheet second and fills the {number} and {name} cells, so reading
    // simply the first sheet would miss it.
    const QString path = writeFile(
        homePath() + "/年级座位.xlsx",
        RowStudentCases::classSheetSecond({"排", "列", "学号", "姓名"}, {"1", "1", "{number}", "{name}"}));
    const auto [chart, result] = Excel::importFile(path, chartOf({". ."}), students);
    // The result names the sheet that was read, so the user can tell which one was taken.
    EXPECT_EQ(result.sheet.sheetName, "3班");
    EXPECT_EQ(rowsOf(chart), QStringList({"wang ."}));
    // A drawn grid finds students by name alone: the list that finds them by 学号 is read.
    const CraftedSheet otherGrid{"座位", craftedRow(1, {"讲台"}) + craftedRow(2, {"李明", "周杰"})};
    const CraftedSheet ownList{"名单", craftedRow(1, {"排", "列", "学号", "姓名"}) +
                                           craftedRow(2, {"#1", "#1", "2024001", "王芳"})};
    const QString mixed = writeFile(homePath() + "/座位与名单.xlsx", craftedWorkbook({otherGrid, ownList}));
    EXPECT_EQ(Excel::importFile(mixed, chartOf({". ."}), students).second.sheet.sheetName, "名单");
}

// A seat grid of names alone on a sheet named as another class is that
// class's, and refused; on a sheet named as this class, or a copy of it, it
// is read, and so is a grid whose cells agree by the 学号 written in them.
TEST_F(SeatingExcelImportTest, AGridOnASheetNamedAsAnotherClassIsRefused)
{
    // The sheet name is compared with the stored class name, so the class has to be renamed and
    // saved before the first import.
    SchoolClass current = *ClassStore::shared().load(classId);
    current.name = "初一(1)班";
    ClassStore::shared().save(current);
    const SheetRows grid{{"讲台"}, {"王三", "李二"}, {"张一", "赵四"}};
    // Writes the rows to a workbook with one sheet of the given name and returns its path. The
    // file is replaced at each call, so a path has to be imported before the next one is made.
    const auto importSheet = [&](const QString& sheet, const SheetRows& rows) {
        return writeFile(homePath() + "/座位.xlsx", ExcelIO::writeXLSX(sheet, rows));
    };
    EXPECT_EQ(
        messageOf([&] { Excel::importFile(importSheet("初一(2)班", grid), chartOf({". ."}), classList); }),
        "工作表「初一(2)班」的名称是另一个班级，本班名为「初一(1)班」。"
        "请选择本班的工作表，或把工作表改名后再导入。");
    // 七年级 and 初一 are two names for the same grade, so the first sheet is this class's. The (2) at
    // the end of the other marks a copy of the sheet and is not read as class 2.
    for (const QString ours : {"七年级1班", "初一1班 (2)"}) {
        const SeatingChart chart =
            Excel::importFile(importSheet(ours, grid), chartOf({". ."}), classList).first;
        EXPECT_EQ(rowsOf(chart), QStringList({"s3 s2", "s1 s4"})) << ours.toStdString();
    }
    // The sheet bears the name that was refused above. Three cells now agree with the class by
    // number, which outweighs the name, and 赵四, who has no number, is then seated by name.
    const SheetRows numbered{{"讲台"}, {"王三 2024003", "李二 2024002"}, {"张一 2024001", "赵四"}};
    const SeatingChart chart =
        Excel::importFile(importSheet("初一(2)班", numbered), chartOf({". ."}), classList).first;
    EXPECT_EQ(rowsOf(chart), QStringList({"s3 s2", "s1 s4"}));
}
