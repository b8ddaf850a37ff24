/*
 * Checks the Excel side of comments: the template and the two exports, then the import of
 * workbooks and CSV files with its preview. Exported workbooks are mostly read by a small Python
 * script instead of the program's own reader, so an error shared by writer and reader cannot hide.
 * Import tests write a file into the fixture's home directory, import it, and compare the count,
 * the skipped rows and the stored comments. Parameterized suites run the same steps over tables of
 * sheets and over the row cases that RowStudentCases supplies.
 */
#include "comments/CommentExcelService.h"

#include "CommentsFixture.h"
#include "CraftedWorkbook.h"
#include "ExternalTool.h"
#include "RowStudentCases.h"
#include "comments/CommentBankStore.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/StudentComment.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Prints the sheet's name, then each row's cells joined by "|".
const char* const kSheetReader = R"(
import sys, zipfile, xml.etree.ElementTree as ET
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
book = zipfile.ZipFile(sys.argv[1])
lines = [ET.fromstring(book.read('xl/workbook.xml')).find('.//' + m + 'sheet').get('name')]
for row in ET.fromstring(book.read('xl/worksheets/sheet1.xml')).iter(m + 'row'):
    lines.append('|'.join(''.join(t.text or '' for t in c.iter(m + 't')) for c in row.findall(m + 'c')))
sys.stdout.buffer.write('\n'.join(lines).encode('utf-8'))
)";

// Returns the sheet name at index 0, the header at 1 and the data from 2 on. The script collects
// only text elements inside a cell, so a number or a shared-string index would read as empty. A
// failed run is reported but still returns its output, and the comparisons after it then fail too.
QStringList readBack(const QString& path)
{
    const ToolResult result = runTool("python3", {"-c", kSheetReader, path});
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    return QString::fromUtf8(result.output).split('\n');
}

// The default title in the term the tests run in. The import stores it for an end-of-term comment
// whose title cell is blank.
const QString kTitle = "2025-2026学年第二学期期末评语";

} // namespace

class CommentExcelServiceTest : public CommentsFixture {
protected:
    // Opening for writing truncates, so a loop can reuse one name. The file is flushed and closed
    // when the QFile goes out of scope, before the caller uses the path.
    QString fileWith(const QString& name, const QByteArray& bytes)
    {
        const QString path = homePath() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Gives "title|body|source", or "-" when the student has no comment of that kind.
    QString commentOf(const QString& studentId, CommentKind kind)
    {
        const auto comment = store().loadComment(studentId, kind);
        return comment ? comment->title + "|" + comment->body + "|" + comment->source : QString("-");
    }
};

TEST_F(CommentExcelServiceTest, WorkbooksReadBackWithAnIndependentReader)
{
    const QString templatePath = CommentExcelService::templateFile();
    EXPECT_EQ(QFileInfo(templatePath).fileName(), "评语导入模板.xlsx");
    // The owner alone may read and write the file.
    EXPECT_EQ(fileMode(templatePath), 0600);
    const QStringList sample = readBack(templatePath);
    EXPECT_EQ(sample.mid(0, 2), QStringList({"评语", "学号|姓名|评语类型|标题|评语"}));
    EXPECT_TRUE(sample.value(3).startsWith("2024002|李四|进步寄语|" + kTitle + "|李四近阶段进步明显"));

    // A class without students still gets one row under the header, with number and name empty and
    // the default kind and title filled in.
    const QString emptyExport = CommentExcelService::exportComments();
    EXPECT_EQ(QFileInfo(emptyExport).fileName(), "评语表_2026-03-15.xlsx");
    EXPECT_EQ(readBack(emptyExport),
              QStringList({"评语", "学号|姓名|评语类型|标题|评语", "||期末评语|" + kTitle + "|"}));

    CommentBankStore::shared().addSnippet("study", "{name}爱读书。");
    const QStringList bank = readBack(CommentExcelService::exportBank());
    // One line for the sheet name, one for the header and 86 for sentences.
    EXPECT_EQ(bank.size(), 1 + 1 + 86);
    EXPECT_EQ(bank.mid(0, 2), QStringList({"评语库", "分类|适用情况|评语"}));
    // The bank is exported with {name} and {ta} unfilled. Several conditions in the second column
    // are joined by "、", and a sentence without conditions, like the one added here, reads 通用.
    EXPECT_TRUE(bank.contains("作业|academicExcellent、homeworkGood|{ta}"
                              "的作业正确率高，还能主动整理错题，这种习惯会让{ta}长期受益。"));
    EXPECT_TRUE(bank.contains("进步|academicGood、trendStable|{name}"
                              "成绩保持平稳，说明基础打得比较牢，下一步可以给自己定一个更高的小目标。"));
    EXPECT_TRUE(bank.contains("学习|通用|{name}爱读书。"));
}

TEST_F(CommentExcelServiceTest, ExportGivesEveryStudentARowAndTheKindsInOrder)
{
    const QString a = addStudent("甲", "1");
    addStudent("乙", "2");
    // Progress is stored before Midterm, yet the export lists Midterm first: the order comes from
    // the kind, not from when a comment was saved.
    store().upsertComment(a, CommentKind::Progress, "进步", "越来越好", "manual", false);
    store().upsertComment(a, CommentKind::Midterm, "期中", "认真", "auto", false);

    EXPECT_EQ(readBack(CommentExcelService::exportComments()).mid(2),
              QStringList({"1|甲|期中评语|期中|认真", "1|甲|进步寄语|进步|越来越好",
                           "2|乙|期末评语|" + kTitle + "|"}));
}

TEST_F(CommentExcelServiceTest, ImportMatchesByNumberThenNameAndNamesTheRowsItSkips)
{
    const QString zhang = addStudent("张三", "2024001");
    const QString li = addStudent("李四", "2024002", Gender::Female);
    addStudent("王五", "2024003");
    addStudent("王五", "2024004");
    // Starts the count afresh, so the final check sees the import alone.
    notifications = 0;

    // The headings are deliberately untidy: 学生姓名 with a star and a zero-width space is still the
    // name column, 学期 is read as the title and 期末评语 as the comment. The header is row 1 and the
    // blank row counts as row 3. The number 2024001.0 must match 2024001, and the unknown 9999
    // falls back to the name beside it.
    const SheetRows sheet{
        {"学号", QString("学生姓名 *") + QChar(0x200B), "类型", "学期", "期末评语"},
        {"2024001.0", "", "", "", "张三认真。"},
        {},
        {"9999", "李四", "期中", "期中标题", "李四踏实。"},
        {"", "王五", "", "", "王五好。"},
        {"", "张三", "", "", ""},
        {"", "", "", "", "没人的评语"},
        {"8888", "", "", "", "无名"},
        {"2024001", "", "期末", "", "张三更认真。"},
    };
    const CommentExcelImportResult result =
        CommentExcelService::importFile(fileWith("comments.xlsx", ExcelIO::writeXLSX("评语", sheet)));

    // Rows 2, 4 and 9 are written. Rows 2 and 9 both go to 张三, so the count is of rows written,
    // not of students.
    EXPECT_EQ(result.written, 3);
    // Row 7 has a comment but neither number nor name and is passed over without being named. Row
    // 8 has a number nobody holds and no name to fall back on, so it is named.
    const QList<CommentExcelImportResult::SkippedRow> skipped{
        {5, "姓名重复，请填写学号"}, {6, "评语为空"}, {8, "未找到对应学生"}};
    EXPECT_EQ(result.skipped, skipped);
    // The later row for the same student and kind replaces the earlier one.
    EXPECT_EQ(commentOf(zhang, CommentKind::TermEnd), kTitle + "|张三更认真。|import");
    EXPECT_EQ(commentOf(li, CommentKind::Midterm), "期中标题|李四踏实。|import");
    // The whole import announces itself once, however many rows it writes.
    EXPECT_EQ(notifications, 1);
}

// The export opened as CSV and saved again by a spreadsheet program holds 学号
// as number cells without their leading zeros: each still names its student,
// the two 刘洋 included.
TEST_F(CommentExcelServiceTest, NumbersThatLostTheirLeadingZerosFindTheirStudents)
{
    const QString first = addStudent("刘洋", "0240304");
    const QString second = addStudent("刘洋", "0240317", Gender::Female);
    // The two rows stand in the opposite order to the students, so pairing the equal names by
    // position would swap the comments. The number 240317 must find 0240317.
    const CraftedSheet sheet{"评语", craftedRow(1, {"学号", "姓名", "评语类型", "标题", "评语"}) +
                                         craftedRow(2, {"#240317", "刘洋", "期末评语", "", "她很细心。"}) +
                                         craftedRow(3, {"#240304", "刘洋", "期末评语", "", "他很勤奋。"})};
    const CommentExcelImportResult result =
        CommentExcelService::importFile(fileWith("resaved.xlsx", craftedWorkbook({sheet})));
    EXPECT_EQ(result.summary(), "写入 2 条评语");
    EXPECT_EQ(commentOf(first, CommentKind::TermEnd), kTitle + "|他很勤奋。|import");
    EXPECT_EQ(commentOf(second, CommentKind::TermEnd), kTitle + "|她很细心。|import");
}

// The export gives a student without comments a row with the default title
// and no text. Read back, such a row is passed over, also from an earlier
// term's export; a row the teacher titled but left without text is named.
TEST_F(CommentExcelServiceTest, TheExportsOwnEmptyRowsArePassedOver)
{
    const QString a = addStudent("甲", "1");
    const QString b = addStudent("乙", "2");
    addStudent("丙", "3");
    addStudent("丁", "4");
    addStudent("戊", "5");
    store().upsertComment(a, CommentKind::Midterm, "期中", "认真", "manual", false);
    SheetRows rows = ExcelIO::readRows(CommentExcelService::exportComments());
    // Index 2 is sheet row 3, since the header is index 0 and 甲 is index 1. The edits below rely
    // on this order.
    ASSERT_EQ(rows.value(2), QStringList({"2", "乙", "期末评语", kTitle, ""}));
    rows[2][4] = "踏实。";
    // A title of the teacher's own marks the row as meant, so its missing text is reported, as row
    // 4. Row 5 gets another term's default title and is passed over like the untouched row 6.
    rows[3][3] = "丙的寄语";
    rows[4][3] = "2024-2025学年第一学期期末评语";
    const CommentExcelImportResult result =
        CommentExcelService::importFile(fileWith("back.xlsx", ExcelIO::writeXLSX("评语", rows)));
    // The two written are 甲's unchanged comment and the text given to 乙.
    EXPECT_EQ(result.summary(), "写入 2 条评语\n跳过 1 行：\n第4行：评语为空");
    EXPECT_EQ(commentOf(b, CommentKind::TermEnd), kTitle + "|踏实。|import");
}

// Comments put together by formulas (=B2&"…") in a workbook a script wrote
// have no text yet: the row names the formula instead of an empty comment.
TEST_F(CommentExcelServiceTest, FormulasWithoutResultsAreNamed)
{
    const QString zhang = addStudent("张三", "2024001");
    addStudent("李四", "2024002");
    // Rows 2 to 4 each lack a result in a cell the import needs: the kind, the comment, the
    // number. In row 5 only the name is an unresolved formula, and the number beside it is enough
    // to find the student.
    const CraftedSheet sheet{"评语",
                             craftedRow(1, {"学号", "姓名", "评语类型", "评语"}) +
                                 craftedRow(2, {"#2024001", "张三", "=\"期中\"", "认真。"}) +
                                 craftedRow(3, {"#2024002", "李四", "", "=B3&amp;\"踏实。\""}) +
                                 craftedRow(4, {"=A3+1", "=VLOOKUP(A4,名单!A:B,2,0)", "", "好。"}) +
                                 craftedRow(5, {"#2024001", "=VLOOKUP(A5,名单!A:B,2,0)", "", "更认真。"})};
    const CommentExcelImportResult result =
        CommentExcelService::importFile(writtenFile(homePath() + "/formulas.xlsx", craftedWorkbook({sheet})));
    const QString reason = "公式没有计算结果，请在表格程序中打开并保存后再导入";
    // The third value names the column. Row 4 has unresolved formulas for both number and name,
    // and the number is the one reported.
    const QList<CommentExcelImportResult::SkippedRow> skipped{
        {2, reason, "评语类型"}, {3, reason, "评语"}, {4, reason, "学号"}};
    EXPECT_EQ(result.skipped, skipped);
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(commentOf(zhang, CommentKind::TermEnd), kTitle + "|更认真。|import");
}

TEST_F(CommentExcelServiceTest, CsvRowNumbersCountBlankLines)
{
    addStudent("张三", "2024001");
    const CommentExcelImportResult result =
        CommentExcelService::importFile(fileWith("comments.csv", "姓名,评语\n\n张三,\n\n赵六,好\n张三,好\n"));
    EXPECT_EQ(result.written, 1);
    const QList<CommentExcelImportResult::SkippedRow> skipped{{3, "评语为空"}, {5, "未找到对应学生"}};
    EXPECT_EQ(result.skipped, skipped);
    EXPECT_EQ(notifications, 1);
}

TEST_F(CommentExcelServiceTest, ARowTheStoreRefusesIsSkippedAndTheOthersStay)
{
    const QString zhang = addStudent("张三", "1");
    const QString li = addStudent("李四", "2");
    // Fails for one body text alone, so the rows before and after it go through the same insert
    // normally.
    db().execute("CREATE TRIGGER refuse BEFORE INSERT ON student_comments WHEN NEW.body = '坏' "
                 "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    const CommentExcelImportResult result =
        CommentExcelService::importFile(fileWith("in.csv", "学号,评语\n1,好\n2,坏\n2,也好"));
    // Each row stands by itself: the refused one at row 3 neither undoes row 2 nor stops row 4,
    // which writes for the same student.
    EXPECT_EQ(result.written, 2);
    ASSERT_EQ(result.skipped.size(), 1);
    EXPECT_EQ(result.skipped[0].row, 3);
    // The text comes from the database layer, so the test asks only that some reason is given.
    EXPECT_FALSE(result.skipped[0].reason.isEmpty());
    EXPECT_EQ(commentOf(zhang, CommentKind::TermEnd), kTitle + "|好|import");
    EXPECT_EQ(commentOf(li, CommentKind::TermEnd), kTitle + "|也好|import");
    EXPECT_EQ(notifications, 1);
}

TEST_F(CommentExcelServiceTest, AHeaderWithoutTheNeededColumnsStopsTheImport)
{
    // The third sheet lacks both a student column and a comment column, and the missing comment
    // column is what gets reported. A file of blank lines counts as empty, not as one with a bad
    // header.
    const std::pair<QByteArray, QString> cases[] = {
        {"类型,评语\n期末,好", "表头需包含「学号」或「姓名」，以及「评语」。"},
        {"姓名,标题\n张三,好", "表头需包含「评语」。请先下载模板。"},
        {"编号,备注\n1,好", "表头需包含「评语」。请先下载模板。"},
        {"\n \n", "表格是空的"},
    };
    for (const auto& [csv, message] : cases) {
        EXPECT_EQ(messageOf([&] { CommentExcelService::importFile(fileWith("in.csv", csv)); }), message);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_comments"), 0);
}

// Another class's sheet is refused before anything is written, where it used
// to be confirmed and then "imported" as 写入 0 条评语.
TEST_F(CommentExcelServiceTest, ASheetNoneOfWhoseRowsIsThisClasssIsRefused)
{
    addStudent("张三", "2024001");
    addStudent("李四", "2024002");
    // In the last sheet both students exist, but the number is 张三's and the name 李四's. Such a row
    // is refused instead of trusting either cell. An unknown number beside a known name is another
    // matter and falls back to the name.
    const std::pair<QByteArray, QString> cases[] = {
        {"学号,姓名,评语\n2023103,钱多,好\n2023104,严肃,好\n",
         "表中的学号都对不上本班学生。请确认这是本班的评语表。"},
        {"姓名,评语\n钱多,好\n", "表中的姓名都对不上本班学生。请确认这是本班的评语表。"},
        {"学号,姓名,评语\n2024001,李四,好\n", "表中的学号和姓名对不上本班学生。请确认这是本班的评语表。"},
    };
    for (const auto& [csv, message] : cases) {
        const QString path = fileWith("in.csv", csv);
        // Preview and import must refuse with the same words, so the teacher already learns of the
        // wrong sheet at the confirmation.
        EXPECT_EQ(messageOf([&] { CommentExcelService::previewFile(path); }), message);
        EXPECT_EQ(messageOf([&] { CommentExcelService::importFile(path); }), message);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_comments"), 0);
}

namespace {

// A comment sheet as teachers get them, and what the import makes of it.
struct CommentSheetCase {
    const char* name;
    SheetRows rows;
    QString summary;
    // 张三's end-of-term comment afterwards: its body, or "-".
    QString stored;
};

// GoogleTest finds this by argument type and prints the case's name when a test fails; without it
// the parameter would appear as raw bytes.
void PrintTo(const CommentSheetCase& sheet, std::ostream* os)
{
    *os << sheet.name;
}

} // namespace

// Joins the fixture's helpers with a parameter, which TEST_P needs; the same pairing serves the
// row cases further down.
class CommentSheetImportTest : public CommentExcelServiceTest,
                               public ::testing::WithParamInterface<CommentSheetCase> {};

TEST_P(CommentSheetImportTest, ReadsTheSheetAsTheTeacherMadeIt)
{
    const CommentSheetCase& sheet = GetParam();
    const QString zhang = addStudent("张三", "2024001");
    const CommentExcelImportResult result =
        CommentExcelService::importFile(fileWith("comments.xlsx", ExcelIO::writeXLSX("评语", sheet.rows)));
    EXPECT_EQ(result.summary(), sheet.summary);
    const auto comment = store().loadComment(zhang, CommentKind::TermEnd);
    EXPECT_EQ(comment ? comment->body : QString("-"), sheet.stored);
}

// The sheets vary in what surrounds the comments. A title row may stand above the header, and
// several headings name the comment column. A text of 2001 characters is refused whole, not cut to
// the limit of 2000. A bell character and a direction mark are removed while the line break stays.
// Page footers, repeated headers and signature lines are passed over without being reported.
INSTANTIATE_TEST_SUITE_P(
    TeachersSheets, CommentSheetImportTest,
    ::testing::Values(
        CommentSheetCase{"a title row above the header",
                         {{"三年二班期末评语"}, {"学号", "姓名", "评语"}, {"2024001", "张三", "认真。"}},
                         "写入 1 条评语",
                         "认真。"},
        CommentSheetCase{"班主任评语 as the comment column",
                         {{"姓名", "班主任评语"}, {"张三", "踏实。"}},
                         "写入 1 条评语",
                         "踏实。"},
        CommentSheetCase{"评语内容 as the comment column",
                         {{"姓名", "评语内容"}, {"张三", "踏实。"}},
                         "写入 1 条评语",
                         "踏实。"},
        CommentSheetCase{"期末评语 as the comment column",
                         {{"姓名", "期末评语"}, {"张三", "踏实。"}},
                         "写入 1 条评语",
                         "踏实。"},
        CommentSheetCase{"a comment too long to store",
                         {{"姓名", "评语"}, {"张三", QString(2001, QChar(u'好'))}},
                         "写入 0 条评语\n跳过 1 行：\n第2行「评语」：超过 2000 字，未导入",
                         "-"},
        CommentSheetCase{"control characters and direction marks",
                         {{"姓名", "评语"}, {"张三", QString::fromUtf16(u"第一句。\n第二句\u0007。\u202E")}},
                         "写入 1 条评语",
                         "第一句。\n第二句。"},
        CommentSheetCase{"a sheet printed on two pages",
                         {{"学号", "姓名", "评语"},
                          {"2024001", "张三", "认真。"},
                          {"第1页/共2页"},
                          {"学号", "姓名", "评语"},
                          {"班主任签字："}},
                         "写入 1 条评语",
                         "认真。"}));

TEST(CommentExcelImportResultTest, SummaryListsEightSkippedRowsAndCountsTheRest)
{
    CommentExcelImportResult result;
    result.written = 2;
    EXPECT_EQ(result.summary(), "写入 2 条评语");
    // Rows 2 to 12 are eleven skipped rows. The summary then has the written line, the heading,
    // eight rows and the closing line: 1 + 1 + 8 + 1 = 11 lines, with 11 - 8 = 3 rows left for the
    // last.
    for (int row = 2; row <= 12; ++row) {
        result.skipped.append({row, "评语为空"});
    }
    const QStringList lines = result.summary().split('\n');
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[1], "跳过 11 行：");
    EXPECT_EQ(lines[2], "第2行：评语为空");
    EXPECT_EQ(lines[9], "第9行：评语为空");
    EXPECT_EQ(lines[10], "…其余 3 行略");
}

// The rows every import reads alike, through the comment import: the case's
// row holds "好", the row under it "也好".
class CommentRowStudentsTest : public CommentExcelServiceTest,
                               public ::testing::WithParamInterface<RowStudentCases::Case> {};

TEST_P(CommentRowStudentsTest, ACommentGoesOnlyToTheStudentTheRowMeans)
{
    const RowStudentCases::Case& c = GetParam();
    // Students are looked up by id afterwards but compared by shown name, so students who share a
    // name can still be told apart.
    QHash<QString, QString> names; // local id → name
    for (const auto& [name, number] : RowStudentCases::classStudents(c)) {
        names.insert(addStudent(name, number), RowStudentCases::shownName(c, name, number));
    }
    // The pair comes as name then number, while the sheet has the number first, hence the swapped
    // order in arg(). The multi-argument arg() fills all places in one pass, so a percent sign
    // inside a name is not taken for a place.
    const auto [name, number] = RowStudentCases::readRow(c);
    const QString path = fileWith("case.csv", QStringLiteral("学号,姓名,评语\n%1,%2,好\n%3,%4,也好\n")
                                                  .arg(c.number, c.studentName, number, name)
                                                  .toUtf8());
    RowStudentCases::Outcome outcome;
    // Taken before the import, so its count and guesses are what a teacher would be shown when
    // asked to confirm.
    const CommentImportPreview preview = CommentExcelService::previewFile(path);
    outcome.counted = preview.comments;
    outcome.guessLine = preview.guesses.line();
    outcome.told = CommentExcelService::importFile(path).summary();
    for (auto student = names.cbegin(); student != names.cend(); ++student) {
        const auto comment = store().loadComment(student.key(), CommentKind::TermEnd);
        // Matching the exact body keeps the student of the second row, who gets 也好, out of the
        // result.
        if (comment && comment->body == "好") {
            outcome.written.append(student.value());
        }
    }
    // The two texts are the reasons this import gives for a student not found and for a name held
    // twice.
    RowStudentCases::expectReadAlike(c, outcome, {"未找到对应学生", "姓名重复，请填写学号"});
}

INSTANTIATE_TEST_SUITE_P(RowsEveryImportReadsAlike, CommentRowStudentsTest, RowStudentCases::cases());

TEST_F(CommentExcelServiceTest, ABookIsReadFromTheClasssSheetWhereverItStands)
{
    const QString wang = addStudent("王芳", "2024001");
    const QString li = addStudent("李明", "2024002");
    // The class's sheet is not the first in the book. The import has to pick it out, and the
    // preview names the sheet it chose, 3班.
    const QString path =
        fileWith("年级评语.xlsx",
                 RowStudentCases::classSheetSecond({"学号", "姓名", "评语"}, {"{number}", "{name}", "好"}));
    EXPECT_EQ(CommentExcelService::previewFile(path).sheet.naming("读到 1 条评语"),
              "读取工作表「3班」\n读到 1 条评语");
    EXPECT_EQ(CommentExcelService::importFile(path).summary(), "写入 1 条评语");
    // The joined text is title, body, source, so section 1 is the body.
    EXPECT_EQ(commentOf(wang, CommentKind::TermEnd).section('|', 1, 1), "好");
    EXPECT_EQ(commentOf(li, CommentKind::TermEnd), "-");
}

// The confirmation speaks of replacing only where a student of the sheet has
// a comment of the kind the row writes.
TEST_F(CommentExcelServiceTest, ThePreviewCountsTheCommentsItWouldReplace)
{
    const QString wang = addStudent("王芳", "2024001");
    const QString li = addStudent("李明", "2024002");
    addStudent("赵六", "2024003");
    // 李明 starts with a comment of another kind, which an end-of-term row leaves alone and which
    // therefore must not count as replaced.
    store().upsertComment(li, CommentKind::Progress, "", "有进步", "manual", false);
    store().upsertComment(wang, CommentKind::TermEnd, "", "认真", "manual", false);
    const QString path = fileWith("评语.csv", "学号,类型,评语\n"
                                              "2024002,期末评语,好\n"     // 李明 has another kind only
                                              "2024003,期末评语,好\n"     // 赵六 has none
                                              "2024009,期末评语,好\n"     // nobody
                                              "2024001,期末评语,踏实\n"); // 王芳's is replaced
    EXPECT_EQ(CommentExcelService::previewFile(path).replacing, 1);
    store().upsertComment(li, CommentKind::TermEnd, "", "好", "manual", false);
    // The same file now replaces 王芳's and 李明's comments. 赵六 still has none, which also shows that
    // the first preview stored nothing.
    EXPECT_EQ(CommentExcelService::previewFile(path).replacing, 2);
}
