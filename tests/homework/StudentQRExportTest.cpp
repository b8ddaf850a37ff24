/*
 * Checks the printed student codes from the stored side length through the page layout to the
 * finished JPEG and PDF files. Pages are cut into cells with the same StudentQRSheetLayout that
 * the export is expected to follow, so a shift between the two makes codes unreadable. Outside
 * tools read the codes and inspect the PDF. Exports land in the temporary directory, which has to
 * stay empty when an export fails.
 */
#include "HomeworkFixture.h"
#include "homework/StudentQRExport.h"
#include "homework/StudentQRPrintPref.h"
#include "homework/StudentQRSheetLayout.h"
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "storage/SchoolClass.h"
#include "ExternalTool.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {


QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The cut-out cells of a printed page as image files (zbarimg loses codes in
// a page of sixteen, but reads each cell as the teacher cuts it out).
QStringList cutOutCells(const QString& pagePath, const StudentQRSheetLayout& layout)
{
    const QImage page(pagePath);
    // Pixels per layout unit: 1190 / 595 = 2 for the JPEG pages, about 4.17 for a PDF page
    // rendered at 300 dpi.
    const double scale = page.width() / layout.pageSize.width();
    QStringList cells;
    // Goes through the empty places of a last page as well; those cells simply yield no code.
    for (qint64 i = 0; i < layout.perPage(); ++i) {
        // Cells are counted row by row: with four columns, cell 5 lies in column 1 of row 1, both
        // counted from 0.
        const QRectF cell(layout.originX + double(i % layout.cols) * (layout.cellW + layout.gap),
                          layout.originY + double(i / layout.cols) * (layout.cellH + layout.gap), layout.cellW,
                          layout.cellH);
        const QString path = pagePath + QStringLiteral("_cell%1.png").arg(i);
        page.copy(QRectF(cell.topLeft() * scale, cell.size() * scale).toRect()).save(path);
        cells.append(path);
    }
    return cells;
}

} // namespace

class StudentQRExportTest : public HomeworkFixture {
protected:
    // A current class named 高一/3 with `count` students; returns them in order.
    QList<StudentListItem> classOf(int count)
    {
        SchoolClass named = *ClassStore::shared().load(classId);
        // The slash cannot stand in a file name, so the names expected below have a hyphen in its
        // place.
        named.name = "高一/3";
        ClassStore::shared().save(named);
        addStudents(count);
        return StudentStore::shared().list();
    }

    QStringList payloadsOf(const QList<StudentListItem>& students) const
    {
        QStringList payloads;
        for (const StudentListItem& student : students) {
            // The payload takes in the current class, so one has to be set when this is called.
            payloads.append(StudentQRExport::payload(student.localId));
        }
        return payloads;
    }

    static QStringList exportedFiles() { return QDir(AppPaths::temporaryDirectory()).entryList(QDir::Files); }
};

class StudentQRPrintPrefTest : public KivoraTest {};

TEST_F(StudentQRPrintPrefTest, StoredSidesAreHeldToHalfCentimetres)
{
    // Nothing is stored yet, so this is the default.
    EXPECT_EQ(StudentQRPrintPref::sideCM(), 3.5);
    const struct {
        QVariant stored;
        double side;
    } cases[] = {{9.0, 7}, {1.0, 2}, {3.2, 3}, {3.3, 3.5}, {2.25, 2.5}, {4, 4}, {QString("4.5"), 3.5}};
    // Sides are held between 2 and 7 and rounded to the nearest half, halves upwards: 2.25 doubled
    // is 4.5, becomes 5 and gives 2.5. A whole number is accepted, but a text is not read as a
    // number and gives the default 3.5.
    for (const auto& c : cases) {
        UserDefaults::standard().setValue(StudentQRPrintPref::key, c.stored);
        EXPECT_EQ(StudentQRPrintPref::sideCM(), c.side) << c.stored.toString().toStdString();
    }
    StudentQRPrintPref::setSideCM(4.26);
    // The setter rounds before it stores: 4.26 doubled is 8.52, becomes 9 and is kept as 4.5.
    EXPECT_EQ(UserDefaults::standard().value(StudentQRPrintPref::key).toDouble(), 4.5);
}

TEST(StudentQRSheetLayoutTest, LaysCellsOutOnA4)
{
    const struct {
        double side;
        double qrSide;
        qint64 cols;
        // The code's side is in points: 2 cm / 2.54 * 72 = 56.69. The last two sides lie outside
        // the range and come out like 2 and 7.
        qint64 rows;
    } cases[] = {{2, 56.69, 6, 6}, {3.5, 99.21, 4, 4}, {4, 113.39, 3, 4}, {6, 170.08, 2, 3}, {7, 198.43, 2, 2},
                 {1.2, 56.69, 6, 6}, {9, 198.43, 2, 2}};
    for (const auto& c : cases) {
        const StudentQRSheetLayout layout = StudentQRSheetLayout::make(c.side);
        EXPECT_NEAR(layout.qrSide, c.qrSide, 0.005) << c.side;
        EXPECT_EQ(layout.cols, c.cols) << c.side;
        EXPECT_EQ(layout.rows, c.rows) << c.side;
        EXPECT_EQ(layout.originY, 78) << c.side;
        // Every cell is 50 points taller than its code.
        EXPECT_EQ(layout.cellH, layout.qrSide + 50);
    }
    EXPECT_NEAR(StudentQRSheetLayout::make(2).originX, 59.42, 0.005);
    EXPECT_EQ(StudentQRSheetLayout::make(1.2).sideCM, 2);
    // A page too small for one cell shrinks the code instead.
    const StudentQRSheetLayout tiny = StudentQRSheetLayout::make(7, QSizeF(150, 200));
    // The grid keeps one cell, and the code shrinks from 198.43 to 44 points.
    EXPECT_EQ(tiny.cols * tiny.rows, 1);
    EXPECT_EQ(tiny.qrSide, 44);
}

TEST_F(StudentQRExportTest, SheetsOfThirtySevenStudentsAsJpegAndPdf)
{
    // At 3.5 cm a page takes 4 × 4 = 16 codes, so 37 students need three pages with 16, 16 and 5.
    const QList<StudentListItem> students = classOf(37);
    const auto images = StudentQRExport::makeQRImages(students);
    ASSERT_EQ(StudentQRExport::rosterImages(students, images, 3.5).size(), 3);

    const QStringList pages = StudentQRExport::rosterImageURLs(students, images, 3.5);
    ASSERT_EQ(pages.size(), 3);
    const QList<int> perPage = {16, 16, 5};
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(QFileInfo(pages[i]).fileName(), QStringLiteral("班级二维码_高一-3_2025-03-05_%1.jpg").arg(i + 1));
        // An A4 page of 595 × 842 points at two pixels per point.
        EXPECT_EQ(QImage(pages[i]).size(), QSize(1190, 1684));
        // Readable and writable by the owner alone, as the pages carry students' names.
        EXPECT_EQ(fileMode(pages[i]), 0600);
        const QStringList onPage = zbarTexts(cutOutCells(pages[i], StudentQRSheetLayout::make(3.5)));
        EXPECT_EQ(onPage.size(), perPage[i]) << "page " << i + 1;
        seen += onPage;
    }
    // Sorted because the order of reading is not fixed. Equal lists mean that each student is
    // there exactly once.
    EXPECT_EQ(sorted(seen), sorted(payloadsOf(students)));

    // Without ready images the export makes its own.
    const QString pdf = StudentQRExport::rosterPDFURL(students, std::nullopt, 3.5);
    EXPECT_EQ(QFileInfo(pdf).fileName(), "班级二维码_高一-3_2025-03-05.pdf");
    // The page range makes pdfinfo print the size of each page, so the A4 size has to appear three
    // times.
    const ToolResult info = runTool("pdfinfo", {"-f", "1", "-l", "3", pdf});
    EXPECT_TRUE(QString::fromUtf8(info.output).contains(QRegularExpression("Pages: +3\n"))) << info.output.toStdString();
    EXPECT_EQ(info.output.count("595 x 842 pts"), 3);
    const QString text = QString::fromUtf8(runTool("pdftotext", {pdf, "-"}).output);
    EXPECT_TRUE(text.contains("剪开贴本子"));
    EXPECT_TRUE(text.contains("1/3"));
    EXPECT_TRUE(text.contains("高一-3") || text.contains("高一/3"));
    const QString images300 = AppPaths::temporaryDirectory() + "/rendered";
    // Writes one grey .pgm file per page, each name starting with "rendered". The codes are then
    // read from the rendered pages just as from the JPEGs.
    ASSERT_EQ(runTool("pdftoppm", {"-r", "300", "-gray", pdf, images300}).exitCode, 0);
    QStringList rendered;
    for (const QString& name : QDir(AppPaths::temporaryDirectory()).entryList({"rendered*.pgm"})) {
        rendered += cutOutCells(AppPaths::temporaryDirectory() + "/" + name, StudentQRSheetLayout::make(3.5));
    }
    EXPECT_EQ(sorted(zbarTexts(rendered)), sorted(payloadsOf(students)));
    const QString list = QString::fromUtf8(runTool("pdfimages", {"-list", pdf}).output);
    // JPEG would blur the hard edges of the modules. The second check makes sure that the PDF
    // holds images at all.
    EXPECT_FALSE(list.contains("jpeg")) << list.toStdString();
    EXPECT_TRUE(list.contains("image")) << list.toStdString();
}

TEST_F(StudentQRExportTest, OnePageAndOneCard)
{
    QList<StudentListItem> students = classOf(3);
    // Changes only the local copies; the export has to print what it is given and not what the
    // store holds.
    students[0].studentNo.clear();
    students[0].name = "无号生";
    students[2].name = "黄俊杰";
    students[2].studentNo = "2024012";
    // At 7 cm a page holds 2 × 2 codes, enough for three students. A single page gets no number in
    // its file name.
    const QStringList single = StudentQRExport::rosterImageURLs(students, std::nullopt, 7);
    ASSERT_EQ(single.size(), 1);
    EXPECT_EQ(QFileInfo(single[0]).fileName(), "班级二维码_高一-3_2025-03-05.jpg");
    const QString pdfText =
        QString::fromUtf8(runTool("pdftotext", {StudentQRExport::rosterPDFURL(students, std::nullopt, 7), "-"}).output);
    EXPECT_TRUE(pdfText.contains("未填写学号"));
    EXPECT_TRUE(pdfText.contains("学号 02"));
    // Searched or copied, the names read as drawn: 黄 shares its glyph with a radical.
    EXPECT_TRUE(pdfText.contains("黄俊杰")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("学号 2024012")) << pdfText.toStdString();

    const QImage card = StudentQRExport::cardImage(students[1]);
    EXPECT_EQ(card.size(), QSize(1440, 1960));
    const QString cardFile = StudentQRExport::cardURL(students[0]);
    // The empty student number leaves its place in the name, hence the two underscores.
    EXPECT_EQ(QFileInfo(cardFile).fileName(), "二维码__无号生.jpg");
    EXPECT_EQ(QImage(cardFile).size(), QSize(1440, 1960));
    EXPECT_EQ(zbarTexts({cardFile}), QStringList{StudentQRExport::payload(students[0].localId)});
}

TEST_F(StudentQRExportTest, FailuresWriteNothing)
{
    const QList<StudentListItem> students = classOf(3);
    StudentQRExport::QRImages partial = StudentQRExport::makeQRImages(students);
    // One missing image out of three fails the whole export; no page is written without it.
    partial.remove(students[2].localId);
    EXPECT_EQ(messageOf([&] { StudentQRExport::rosterImageURLs(students, partial, 3.5); }),
              "无法生成二维码图片，请稍后重试");
    EXPECT_EQ(messageOf([&] { StudentQRExport::rosterPDFURL(students, partial, 3.5); }),
              "无法生成二维码图片，请稍后重试");
    EXPECT_EQ(messageOf([&] { StudentQRExport::rosterImages({}, std::nullopt, 3.5); }),
              "还没有学生档案。请先在「学生管理」添加学生。");
    EXPECT_TRUE(exportedFiles().isEmpty());

    // The payload needs the current class, so cards and rosters fail along with it.
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    EXPECT_EQ(messageOf([&] { StudentQRExport::cardURL(students[0]); }), "请先创建班级");
    EXPECT_EQ(messageOf([&] { StudentQRExport::rosterImageURLs(students, std::nullopt, 3.5); }), "请先创建班级");
    EXPECT_EQ(messageOf([&] { StudentQRExport::payload(students[0].localId); }), "请先创建班级");
    EXPECT_TRUE(exportedFiles().isEmpty());
}
