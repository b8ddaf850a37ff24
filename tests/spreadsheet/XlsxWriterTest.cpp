/*
 * Checks the workbooks that ExcelIO::writeXLSX builds in memory, at several depths. Some tests
 * unzip the result with ZipReader and compare XML parts as text; another compares the whole
 * archive with a committed fixture, so a change in part order, markup or timestamps shows up
 * there. The last one sends a table through two independent readers: ExcelIO::readXLSX and a
 * python3 script run as a child process. Tests that compare whole archives pin Clock before they
 * call the writer.
 */
#include "ExternalTool.h"
#include "KivoraTest.h"
#include "platform/Clock.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ZipReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every part is expected to start with exactly these bytes, including the newline before the root
// element.
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

QByteArray part(const QByteArray& workbook, const QString& path) {
    return ZipReader::extract(workbook).value(path);
}

} // namespace

using XlsxWriterTest = KivoraTest;

// Columns and rows are zero-based on input, while the reference counts rows from 1. The letters
// have no zero digit, so the cases sit on the rollovers: 25 is Z and 26 is AA, 701 is ZZ (26 * 26
// + 26 - 1) and 702 is AAA. The last case is the bottom right cell of an xlsx sheet: X=24, F=6,
// D=4 gives 24 * 676 + 6 * 26 + 4 = 16384, which is index 16383.
TEST_F(XlsxWriterTest, CellRefWritesBijectiveBase26) {
    const struct {
        int col;
        int row;
        const char* ref;
    } cases[] = {{0, 0, "A1"},     {25, 0, "Z1"},   {26, 0, "AA1"},
                 {51, 1, "AZ2"},   {52, 2, "BA3"},  {701, 0, "ZZ1"},
                 {702, 0, "AAA1"}, {27, 9, "AB10"}, {16383, 1048575, "XFD1048576"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ExcelIO::cellRef(c.col, c.row), QString::fromLatin1(c.ref));
    }
}

TEST_F(XlsxWriterTest, PartsHaveTheirFixedForm) {
    // The small table mixes a leading space, an empty text, an empty row, the five escaped markup
    // characters and a line break, so one expected sheet covers each of these forms.
    const QByteArray workbook =
        ExcelIO::writeXLSX("A&B", {{"张三", " a", ""}, {}, {"x&<>\"'", "1\n2"}}, {"A1:C1", "A2:A3"});
    const ZipReader::Entries entries = ZipReader::extract(workbook);
    EXPECT_EQ(entries.keys(), (QStringList{"[Content_Types].xml", "_rels/.rels", "xl/_rels/workbook.xml.rels",
                                           "xl/workbook.xml", "xl/worksheets/sheet1.xml"}));

    EXPECT_EQ(
        entries.value("[Content_Types].xml"),
        kDeclaration +
            QByteArray("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
                       "<Default Extension=\"rels\" "
                       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>\n"
                       "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>\n"
                       "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>\n"
                       "</Types>"));
    // Targets resolve against the folder that holds the _rels directory: here the package root, in
    // the workbook's own relationships below the xl folder.
    EXPECT_EQ(
        entries.value("_rels/.rels"),
        kDeclaration +
            QByteArray(
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
                "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/officeDocument\" Target=\"xl/workbook.xml\"/>\n"
                "</Relationships>"));
    EXPECT_EQ(
        entries.value("xl/_rels/workbook.xml.rels"),
        kDeclaration +
            QByteArray(
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
                "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>\n"
                "</Relationships>"));
    // The r:id must match the Id in xl/_rels/workbook.xml.rels, which is how the sheet name is
    // tied to its worksheet part.
    EXPECT_EQ(
        entries.value("xl/workbook.xml"),
        kDeclaration +
            QByteArray("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">\n"
                       "<sheets><sheet name=\"A&amp;B\" sheetId=\"1\" r:id=\"rId1\"/></sheets>\n"
                       "</workbook>"));
    // The empty row still gets a row element and the empty text still gets a cell.
    // xml:space="preserve" appears just on the texts with a leading space or a line break. The
    // mergeCells block follows sheetData, and its count equals the number of ranges passed in.
    EXPECT_EQ(
        entries.value("xl/worksheets/sheet1.xml"),
        kDeclaration +
            QStringLiteral(
                "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>张三</t></is></c>"
                "<c r=\"B1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> a</t></is></c>"
                "<c r=\"C1\" t=\"inlineStr\"><is><t></t></is></c></row>"
                "<row r=\"2\"></row>"
                "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>x&amp;&lt;&gt;&quot;&apos;</t></is></c>"
                "<c r=\"B3\" t=\"inlineStr\"><is><t xml:space=\"preserve\">1\n2</t></is></c></row>"
                "</sheetData><mergeCells count=\"2\"><mergeCell ref=\"A1:C1\"/><mergeCell ref=\"A2:A3\"/>"
                "</mergeCells></worksheet>")
                .toUtf8());
}

namespace {

// A table with every kind of text the writer treats on its own: markup
// characters, white space, control and non-BMP characters, columns past Z
// and rows past 9, empty texts and empty rows.
SheetRows fixtureTable() {
    // Any edit to these rows changes the written bytes, so the committed workbook has to change
    // with them. 0xFFFE and 0xFFFF are not legal XML characters, and the lone surrogates 0xD800
    // and 0xDC00 have no valid UTF-8 form. "x_x0041_y" and "&amp;" are plain texts that merely
    // look escaped already.
    SheetRows rows{{"学号", "姓名", "性别", "备注"},
                   {"2024001", " 张三 ", "男", "a&b<c>d\"e'f"},
                   {},
                   {"", "", "", ""},
                   {"两行\n文字", "tab\there", "x_x0041_y", QStringLiteral("ctl\x01\x1F")},
                   {QString(QChar(0xFFFE)) + QChar(0xFFFF), QStringLiteral("😀🀄"), QString(QChar(0xD800)) + "x",
                    QString("z") + QChar(0xDC00)},
                   {"ends with space ", "\r\n", "&amp;", "]]>"}};
    QStringList wide;
    // Sixty columns run from A to BH, since 2 * 26 + 8 = 60.
    for (int c = 0; c < 60; ++c) {
        wide << QString::number(c * 7) + QStringLiteral("列");
    }
    rows.append(wide);
    // Seven literal rows and the wide one come first, so these eight land on sheet rows 9 to 16,
    // the span of the A9:A16 merge, and cross from one-digit to two-digit row numbers.
    for (int r = 0; r < 8; ++r) {
        rows.append({QString::number(2024100 + r), QStringLiteral("学生%1").arg(r), QString::number(r * 0.5)});
    }
    return rows;
}

} // namespace

// The writer's output is fixed byte for byte: the same table at the same
// moment always gives the workbook committed beside the tests.
TEST_F(XlsxWriterTest, WorkbookMatchesTheCommittedBytes) {
    // Zip entries carry a modification time, so the clock must be fixed before the writer runs.
    Clock::setFixed(QDateTime(QDate(2024, 9, 1), QTime(8, 30)));
    QFile fixture(fixturePath(QStringLiteral("spreadsheet/written.xlsx")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray written =
        ExcelIO::writeXLSX(QStringLiteral("学生&名单"), fixtureTable(), {"A1:D1", "AA7:BH7", "A9:A16"});
    // Comparing inside EXPECT_TRUE makes a failure report just that the bytes differ, without
    // printing two binary archives.
    EXPECT_TRUE(written == fixture.readAll());
}

TEST_F(XlsxWriterTest, EmptyTableWritesAnEmptySheetData) {
    // The suffix also shows that no mergeCells element is written when no ranges are given.
    EXPECT_TRUE(part(ExcelIO::writeXLSX("S", {}), "xl/worksheets/sheet1.xml")
                    .endsWith("<sheetData></sheetData></worksheet>"));
}

TEST_F(XlsxWriterTest, SameArgumentsGiveIdenticalBytes) {
    // With the clock pinned, a second ticking over between the two calls cannot make the archives
    // differ.
    Clock::setFixed(QDateTime(QDate(2024, 9, 1), QTime(8, 30, 59)));
    const SheetRows rows{{"学号", "姓名"}, {"2024001", "张三"}};
    EXPECT_EQ(ExcelIO::writeXLSX("学生名单", rows, {"A1:B1"}),
              ExcelIO::writeXLSX("学生名单", rows, {"A1:B1"}));
}

// Control characters would make the part invalid XML for every spreadsheet
// application; they travel in the format's _xHHHH_ form instead.
TEST_F(XlsxWriterTest, ControlCharactersKeepThePartValidAndReadBack) {
    // The literal is split after \x01 because a hex escape takes every hex digit that follows:
    // "\x01b" would be the single character 0x1B.
    const SheetRows rows{{QStringLiteral("a\x01"
                                         "b"),
                          QStringLiteral("bell\x07"), "x_x0041_y", QString(QChar(0xFFFF))},
                         {"x&<>\"'", QStringLiteral("两行\n文字"), "tab\tin", "end"}};
    const QByteArray workbook = ExcelIO::writeXLSX(QStringLiteral("名\x02单"), rows);
    const QByteArray sheet = part(workbook, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains("<t>a_x0001_b</t>"));
    // The underscore of a text that already looks like an escape is itself escaped as _x005F_.
    // Otherwise a reader would decode _x0041_ and return "xAy".
    EXPECT_TRUE(sheet.contains("<t>x_x005F_x0041_y</t>"));
    EXPECT_TRUE(part(workbook, "xl/workbook.xml").contains("name=\"名_x0002_单\""));

    // Our reader gives the table back unchanged
    EXPECT_EQ(ExcelIO::readXLSX(workbook), rows);

    // python3's zipfile and XML parser read every part
    QTemporaryDir dir;
    const QString path = dir.filePath("out.xlsx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(workbook);
    // Closing flushes the buffered bytes to disk before the child process opens the file.
    file.close();
    const ToolResult python = runTool(
        "python3",
        {"-c",
         "import sys,json,zipfile\n"
         "from xml.dom import minidom\n"
         "z=zipfile.ZipFile(sys.argv[1])\n"
         "assert z.testzip() is None\n"
         "docs={n: minidom.parseString(z.read(n)) for n in z.namelist()}\n"
         "sheet=docs['xl/worksheets/sheet1.xml']\n"
         "rows=[[''.join(t.firstChild.data if t.firstChild else '' for t in c.getElementsByTagName('t'))"
         " for c in r.getElementsByTagName('c')] for r in sheet.getElementsByTagName('row')]\n"
         "print(json.dumps(rows))",
         path});
    ASSERT_EQ(python.exitCode, 0) << python.output.constData();
    const QJsonArray seen = QJsonDocument::fromJson(python.output).array();
    // The size is asserted first because the checks below index into the array.
    ASSERT_EQ(seen.size(), 2);
    // The _xHHHH_ form is a spreadsheet convention, not XML, so a plain XML parser returns it
    // undecoded, whereas readXLSX above gave back the control character.
    EXPECT_EQ(seen[0].toArray()[0].toString(), QStringLiteral("a_x0001_b"));
    EXPECT_EQ(seen[1].toArray()[0].toString(), QStringLiteral("x&<>\"'"));
    EXPECT_EQ(seen[1].toArray()[1].toString(), QStringLiteral("两行\n文字"));
}
