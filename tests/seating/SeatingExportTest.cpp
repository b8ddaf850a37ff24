/*
 * Checks the seating chart's Excel and PDF exports by opening the written files with outside
 * programs, so python3, pdfinfo and pdftotext must be on the path. The tests write a chart as rows
 * of text, pair it with a map of students and export it for the teacher's or the students' side.
 * Cell sizes, merged ranges and seat labels are also checked directly on the workbook and page
 * layout values, without a file. The fixture pins the clock and the class name, because file names
 * carry the date and captions carry the class.
 */
#include "ExternalTool.h"
#include "SeatingTestSupport.h"
#include "seating/SeatingExport.h"
#include "seating/SeatingPageLayout.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace SeatingTest;

namespace {

// An independent reading of a one-sheet workbook: sheet names, cell texts by
// reference and merged ranges in file order.
const char* const readWorkbook = R"(
import sys, zipfile, json, xml.etree.ElementTree as ET
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
names = [s.get('name') for s in ET.fromstring(z.read('xl/workbook.xml')).iter(m + 'sheet')]
ws = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
cells = {c.get('r'): ''.join(t.text or '' for t in c.iter(m + 't')) for c in ws.iter(m + 'c')}
merges = [x.get('ref') for x in ws.iter(m + 'mergeCell')]
print(json.dumps({'sheets': names, 'cells': cells, 'merges': merges}, ensure_ascii=False))
)";

// Holds what the Python script printed. The merges keep the order of the file, and the tests
// compare them as whole lists, so that order matters.
struct ReadWorkbook {
    QStringList sheets;
    QJsonObject cells;
    QStringList merges;
    // Gives an empty string both for a cell without text and for a reference the sheet lacks, so a
    // comparison with "" does not tell the two apart.
    QString cell(const QString& ref) const { return cells.value(ref).toString(); }
};

// Passes the script to python3 with the workbook's path as its one argument and parses the JSON it
// prints. A failed run is recorded but does not end the test: output that is not JSON parses to an
// empty object, so an empty book comes back and the caller's own comparisons fail as well.
ReadWorkbook readBack(const QString& path)
{
    const ToolResult result = runTool(QStringLiteral("python3"), {QStringLiteral("-c"), readWorkbook, path});
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(result.output).object();
    ReadWorkbook book;
    for (const QJsonValue& name : json.value("sheets").toArray()) {
        book.sheets.append(name.toString());
    }
    book.cells = json.value("cells").toObject();
    for (const QJsonValue& merge : json.value("merges").toArray()) {
        book.merges.append(merge.toString());
    }
    return book;
}

// Names each student after the id, so a seat written as a in the chart must appear as 生a in the
// export. Only the id is looked at, so a blocked seat that still holds a student gets an entry
// too.
SeatingExport::StudentMap namesOf(const SeatingChart& chart)
{
    SeatingExport::StudentMap students;
    for (const SeatingSeat& seat : chart.seats) {
        if (seat.studentLocalId) {
            students.insert(*seat.studentLocalId,
                            student(*seat.studentLocalId, QString(), Gender::Male, QStringLiteral("生") + *seat.studentLocalId));
        }
    }
    return students;
}

class SeatingExportTest : public SeatingStoreFixture {
protected:
    void SetUp() override
    {
        SeatingStoreFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
        SchoolClass named = SchoolClass::blank();
        named.name = QStringLiteral("三年二班");
        // The class is stored first, because switchTo takes the id of the saved record.
        ClassStore::shared().switchTo(ClassStore::shared().save(named).localId);
    }
};

} // namespace

// The aisle after column 0 becomes a sheet column of its own, so three seat columns fill A to D
// with the aisle in B. The students' side reverses both rows and columns: row "d # f" comes first
// as f, #, aisle, d, the aisle moves to C and the podium drops from row 2 to row 4.
TEST_F(SeatingExportTest, WorkbookFromEitherSide)
{
    const SeatingChart chart = chartOf({"a b c", "d # f"}, {0});
    const SeatingExport::StudentMap students = namesOf(chart);

    const QString teacherPath = SeatingExport::excel(chart, students, false);
    EXPECT_EQ(QFileInfo(teacherPath).fileName(), "座位表_教师视角_2025-03-01.xlsx");
    const ReadWorkbook teacher = readBack(teacherPath);
    EXPECT_EQ(teacher.sheets, QStringList({"座位表"}));
    EXPECT_EQ(teacher.cell("A1"), "教师视角 2排×3列 三年二班座位表");
    EXPECT_EQ(teacher.cell("A2"), "讲台");
    // The podium is merged over the whole width and only its first cell carries the text. The same
    // holds for B4 below the aisle's label.
    EXPECT_EQ(teacher.cell("D2"), "");
    EXPECT_EQ(teacher.cell("A3"), "生a");
    EXPECT_EQ(teacher.cell("B3"), "过道");
    EXPECT_EQ(teacher.cell("C3"), "生b");
    EXPECT_EQ(teacher.cell("B4"), "");
    EXPECT_EQ(teacher.cell("C4"), "不排");
    EXPECT_EQ(teacher.merges, QStringList({"A2:D2", "B3:B4"}));

    const QString studentPath = SeatingExport::excel(chart, students, true);
    EXPECT_EQ(QFileInfo(studentPath).fileName(), "座位表_学生视角_2025-03-01.xlsx");
    const ReadWorkbook student = readBack(studentPath);
    EXPECT_EQ(student.cell("A1"), "学生视角 2排×3列 三年二班座位表");
    EXPECT_EQ(student.cell("A2"), "生f");
    EXPECT_EQ(student.cell("B2"), "不排");
    EXPECT_EQ(student.cell("C2"), "过道");
    EXPECT_EQ(student.cell("D2"), "生d");
    EXPECT_EQ(student.cell("D3"), "生a");
    EXPECT_EQ(student.cell("A4"), "讲台");
    // Here the aisle's range precedes the podium's, since the seats now lie above the podium.
    EXPECT_EQ(student.merges, QStringList({"C2:C3", "A4:D4"}));
    // The file holds students' names, so only its owner may read or write it.
    EXPECT_EQ(KivoraTest::fileMode(studentPath), 0600);
}

TEST_F(SeatingExportTest, WorkbookCellsOfEmptySeatsOneRowAndRepeatedAisles)
{
    SeatingChart chart = chartOf({"a . x"}, {1});
    const auto book = SeatingExport::workbook(chart, namesOf(chart), false);
    // Index 2 is the first row of seats, after the caption and the podium. With a single row the
    // aisle still gets a range, of the one cell C3.
    EXPECT_EQ(book.rows.at(2), QStringList({"生a", "空", "过道", "生x"}));
    EXPECT_EQ(book.merges, QStringList({"A2:D2", "C3:C3"}));

    // An id that is not in the map shows as an empty seat. The map passed here is empty, so even
    // the seat of a reads 空.
    chart.seat(0, 2)->studentLocalId = QStringLiteral("deleted");
    EXPECT_EQ(SeatingExport::workbook(chart, {}, false).rows.at(2), QStringList({"空", "空", "过道", "空"}));

    SeatingChart eight = chartOf({". . . . . . . ."}, {0, 0, 7});
    // Eight seat columns and one aisle make nine: the repeated 0 counts once, and 7 is the last
    // column, with nothing beyond it to separate.
    EXPECT_EQ(SeatingExport::columnLayout(eight).size(), 9);
}

// The page is 842 points wide. Eight columns of 72 take 576, which leaves (842 - 576) / 2 = 133 on
// each side. The podium spans 64 to 112 and eight rows of 48 end at 496; from the students' side
// the rows come first and the podium starts at 64 + 384 = 448.
TEST_F(SeatingExportTest, PageGeometry)
{
    SeatingChart eight = chartOf({});
    eight.rows = 8;
    eight.cols = 8;
    eight.ensureSeats();
    const SeatingPageLayout teacher = SeatingPageLayout::of(eight, {}, false);
    EXPECT_DOUBLE_EQ(teacher.cellWidth, 72);
    EXPECT_DOUBLE_EQ(teacher.cellHeight, 48);
    EXPECT_DOUBLE_EQ(teacher.x0, 133);
    EXPECT_EQ(teacher.podium, QRectF(133, 64, 576, 48));
    double bottom = 0;
    for (const auto& cell : teacher.cells) {
        bottom = std::max(bottom, cell.rect.bottom());
    }
    EXPECT_DOUBLE_EQ(bottom, 496);
    EXPECT_EQ(SeatingPageLayout::of(eight, {}, true).podium, QRectF(133, 448, 576, 48));

    SeatingChart large = chartOf({});
    large.rows = 20;
    large.cols = 20;
    // Nine aisles as wide as seats make 29 columns, which share 770 points, and 20 rows plus the
    // podium make 21 that share 499. The seats shrink to fit, and the side margin is (842 - 770) /
    // 2 = 36.
    large.aisles = {1, 3, 5, 7, 9, 11, 13, 15, 17};
    large.ensureSeats();
    const SeatingPageLayout full = SeatingPageLayout::of(large, {}, false);
    EXPECT_DOUBLE_EQ(full.cellWidth, 770.0 / 29);
    EXPECT_DOUBLE_EQ(full.cellHeight, 499.0 / 21);
    EXPECT_NEAR(full.x0, 36, 1e-9);
    EXPECT_NEAR(full.gridWidth, 770, 1e-9);
}

TEST_F(SeatingExportTest, PdfPageShowsCaptionPodiumAndNames)
{
    SeatingChart chart = chartOf({"a b . .", ". # c ."}, {1});
    // Puts a student on the blocked seat and a name for them in the map, so that only the block
    // can keep the name off the page.
    chart.seat(1, 1)->studentLocalId = QStringLiteral("hidden");
    SeatingExport::StudentMap students = namesOf(chart);
    students.insert("hidden", student("hidden", QString(), Gender::Male, QStringLiteral("藏起来")));
    // Names whose characters share their glyph with a radical.
    students["a"].name = QStringLiteral("黄俊杰");
    students["c"].name = QStringLiteral("马长青");
    const QString path = SeatingExport::pdf(chart, students, true);
    EXPECT_EQ(QFileInfo(path).fileName(), "座位表_学生视角_2025-03-01.pdf");

    const ToolResult info = runTool(QStringLiteral("pdfinfo"), {path});
    // The line end after the 1 keeps a count such as 10 from matching.
    EXPECT_TRUE(QString::fromUtf8(info.output).contains(QRegularExpression("Pages:\\s+1\\n"))) << info.output.toStdString();
    EXPECT_TRUE(info.output.contains("842 x 595 pts")) << info.output.toStdString();
    // The text layer names the characters drawn, so searching finds the names.
    const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).output);
    for (const char* expected : {"学生视角", "2排×4列 三年二班座位表", "讲台", "黄俊杰", "马长青", "不排", "过道"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("藏起来")));
}

// Two 刘洋 side by side: each seat of the page carries its number under the
// name, so the printed chart tells them apart; a unique name stands alone.
TEST_F(SeatingExportTest, PdfSeatsOfTwoStudentsOfOneNameCarryTheirNumbers)
{
    const SeatingChart chart = chartOf({"a b c"});
    SeatingExport::StudentMap students;
    students.insert("a", student("a", "2024004", Gender::Male, QStringLiteral("刘洋")));
    students.insert("b", student("b", "2024017", Gender::Male, QStringLiteral("刘洋")));
    students.insert("c", student("c", "2024002", Gender::Female, QStringLiteral("王芳")));
    QStringList details;
    for (const SeatingPageLayout::Cell& cell : SeatingPageLayout::of(chart, students, false).cells) {
        // Leaves out the podium and cells without text, so only the three students remain.
        if (!cell.text.isEmpty() && cell.text != QStringLiteral("讲台")) {
            details.append(cell.text + u'/' + cell.detail);
        }
    }
    EXPECT_EQ(details, QStringList({"刘洋/2024004", "刘洋/2024017", "王芳/"}));
    const QString text =
        QString::fromUtf8(runTool(QStringLiteral("pdftotext"),
                                  {SeatingExport::pdf(chart, students, false), QStringLiteral("-")})
                              .output);
    EXPECT_TRUE(text.contains("2024004") && text.contains("2024017")) << text.toStdString();
    EXPECT_FALSE(text.contains("2024002")) << text.toStdString();
}
