/*
 * Checks the reading of .xlsx workbooks from raw parts to finished cells: zip entries, the choice
 * of the sheet, namespaces, cell types, styles, dates, formulas and merges. Small helpers wrap row
 * markup into a worksheet, pack the parts into an archive and return either rows or the kind of
 * failure. Most tests go through ExcelIO, while a few call the worksheet or shared-string parser
 * directly to reach a limit or a detail. Two rules run through the cases: damage to a part that
 * the sheet needs fails the workbook, and damage to one it can do without costs only what that
 * part would have added.
 */
#include "CraftedWorkbook.h"
#include "KivoraTest.h"
#include "ZipTestArchives.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/SharedStringParser.h"
#include "spreadsheet/WorksheetParser.h"
#include "spreadsheet/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Declares the SpreadsheetML namespace as the default, so rows passed in without a prefix belong
// to it.
QByteArray sheetXml(const QString& rowsXml) {
    return (QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>") +
            rowsXml + QStringLiteral("</sheetData></worksheet>"))
        .toUtf8();
}

QByteArray sharedXml(const QString& itemsXml) {
    return (QStringLiteral("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">") +
            itemsXml + QStringLiteral("</sst>"))
        .toUtf8();
}

// QMap iterates in key order, so the archive's entries are sorted by part name, whatever order a
// test lists them in.
QByteArray workbookOf(const QMap<QString, QByteArray>& parts) {
    ZipWriter zip;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        zip.add(it.key(), it.value());
    }
    return zip.finalize();
}

QByteArray workbookWithSheet(const QString& rowsXml, const QString& sharedItems = {}) {
    QMap<QString, QByteArray> parts{{"xl/worksheets/sheet1.xml", sheetXml(rowsXml)}};
    // Null and empty differ here: the default argument is null and leaves the shared-strings part
    // out, while an empty but non-null text would write a table without items.
    if (!sharedItems.isNull()) {
        parts.insert("xl/sharedStrings.xml", sharedXml(sharedItems));
    }
    return workbookOf(parts);
}

ExcelIOError::Case failureOf(const QByteArray& workbook) {
    try {
        ExcelIO::readXLSX(workbook);
    } catch (const ExcelIOError& error) {
        return error.errorCase();
    }
    // A workbook that reads marks the test as failed at this point. The value returned after it
    // only satisfies the signature, so even a test that expects invalidFile cannot pass by it.
    ADD_FAILURE() << "workbook was read";
    return ExcelIOError::Case::invalidFile;
}

} // namespace

using XlsxReaderTest = KivoraTest;

TEST_F(XlsxReaderTest, FormatExcelNumberShowsWhatTheTeacherTyped) {
    // A value within a tiny distance of a whole number is shown whole: 2.9999999 gives 3, and
    // -0.0000001 gives 0 without its sign. From 2^53 = 9007199254740992 on, a double no longer
    // tells neighbouring whole numbers apart, so 9007199254740993 and 1E+16 stay as written
    // instead of being rounded. Text that is no finite decimal number, such as nan, 0x10 or 1e400,
    // also comes back unchanged.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"13800000001", "13800000001"},
                 {"42370", "42370"},
                 {"3.25", "3.25"},
                 {"2024001.0", "2024001"},
                 {"2.024001E6", "2024001"},
                 {"2.9999999", "3"},
                 {"3.5", "3.5"},
                 {"0.30000000000000004", "0.30000000000000004"},
                 {"1E+16", "1E+16"},
                 // Whole numbers up to 2^53 are held exactly: a Java exporter's
                 // 16-digit student number keeps all its digits.
                 {"2.024330106010001E15", "2024330106010001"},
                 {"9007199254740991", "9007199254740991"},
                 {"1234567890123456.5", "1234567890123456.5"},
                 {"9007199254740993", "9007199254740993"},
                 {"1.1010519491231E+17", "1.1010519491231E+17"},
                 {"-0.0000001", "0"},
                 {" 12 ", "12"},
                 {"abc", "abc"},
                 {"inf", "inf"},
                 {"nan", "nan"},
                 {"0x10", "0x10"},
                 {"1e400", "1e400"},
                 {"-7", "-7"},
                 {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(ExcelIO::formatExcelNumber(c.in), QString::fromLatin1(c.out)) << c.in;
    }
}

TEST_F(XlsxReaderTest, CellsReadByTypeAndPlace) {
    const SheetRows rows = ExcelIO::readXLSX(workbookWithSheet(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>  张三 "
        "</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\"><v>13800000001</v></c><c r=\"B2\" t=\"n\"><v>3.25</v></c>"
        "<c r=\"C2\"><f>1+1</f><v>2.024001E6</v></c><c r=\"D2\" t=\"b\"><v>1</v></c><c r=\"E2\" "
        "t=\"b\"><v>0</v></c>"
        "<c r=\"F2\" t=\"str\"><v> 公式 </v></c><c r=\"G2\" t=\"s\"><v>7</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>  </t></is></c></row>"
        "<row r=\"5\"><c t=\"s\"><v>1</v></c><c><v>1</v></c><c r=\"A5\" t=\"s\"><v>2</v></c></row>",
        "<si><t xml:space=\"preserve\"> 学号 </t></si><si><r><t>富</t></r><r><t>文本</t></r></si>"
        "<si><t>后写</t></si>"));
    // B1 is not in the file and is filled with an empty cell. G2 asks for shared string 7 of a
    // table of three, so its number is shown. Row 3 holds only spaces and is dropped. In row 5 the
    // first two cells have no reference and take columns 0 and 1; the later A5 then goes back to
    // column 0 and replaces 富文本 with 后写. Shared strings keep their outer spaces, while inline and
    // formula texts are trimmed.
    const SheetRows expected{
        {" 学号 ", "", "张三"}, {"13800000001", "3.25", "2024001", "是", "否", "公式", "7"}, {"后写", "1"}};
    EXPECT_EQ(rows, expected);
}

TEST_F(XlsxReaderTest, PhoneticRunsAreNotPartOfTheText) {
    SharedStringParser parser;
    parser.parse(
        sharedXml("<si><r><t>山田</t></r><rPh sb=\"0\" eb=\"2\"><t>ヤマダ</t></rPh><t>太郎</t></si>"));
    // The text after the phonetic run still belongs to the item: skipping ends with the rPh
    // element and not with the whole item.
    EXPECT_EQ(parser.items(), QStringList{"山田太郎"});

    const SheetRows rows = ExcelIO::readXLSX(
        workbookWithSheet("<row><c t=\"inlineStr\"><is><t>王</t><rPh><t>wang</t></rPh></is></c></row>"));
    EXPECT_EQ(rows, SheetRows{{"王"}});
}

// Without a shared-strings table the numbers in "s" cells mean nothing: the
// workbook is damaged, not a sheet of indexes.
TEST_F(XlsxReaderTest, SharedCellsWithoutATableAreADamagedWorkbook) {
    EXPECT_EQ(failureOf(workbookWithSheet("<row><c t=\"s\"><v>0</v></c></row>")),
              ExcelIOError::Case::unzipFailed);
    // The same number without t="s" is a plain value, so this workbook needs no table.
    EXPECT_EQ(ExcelIO::readXLSX(workbookWithSheet("<row><c><v>0</v></c></row>")), SheetRows{{"0"}});
}

TEST_F(XlsxReaderTest, ColumnsBeyondXfdDoNotPadTheRow) {
    // Letters count in base 26 and the result starts at 0: XFD is 24*676 + 6*26 + 4 - 1 = 16383,
    // the last column. A reference without letters gives 0. Anything past XFD gives no value, and
    // the long run of Z shows that a sum too large for an integer must not wrap round to a valid
    // column.
    EXPECT_EQ(WorksheetParser::columnIndex(u"A1"), 0);
    EXPECT_EQ(WorksheetParser::columnIndex(u"aa3"), 26);
    EXPECT_EQ(WorksheetParser::columnIndex(u"17"), 0);
    EXPECT_EQ(WorksheetParser::columnIndex(u"XFD1"), 16383);
    EXPECT_FALSE(WorksheetParser::columnIndex(u"XFE1"));
    EXPECT_FALSE(WorksheetParser::columnIndex(u"ZZZZZZZZZZZZZZ1"));
    EXPECT_FALSE(WorksheetParser::columnIndex(u"ÄB1"));

    // A reference beyond the last column is read as a cell without one
    const SheetRows rows = ExcelIO::readXLSX(workbookWithSheet(
        "<row><c r=\"A1\"><v>1</v></c><c r=\"ZZZZZZZZ1\"><v>2</v></c><c r=\"XFD1\"><v></v></c></row>"));
    // Fatal, since the lines below index into the first row.
    ASSERT_EQ(rows.size(), 1);
    // XFD1 has no value but still sets the width, so the row is padded to all 16384 columns. The
    // cell with the unusable reference took the place after A1, column 1.
    EXPECT_EQ(rows[0].size(), 16384);
    EXPECT_EQ(rows[0][1], "2");
    EXPECT_EQ(rows[0][16383], "");
}

TEST_F(XlsxReaderTest, PaddingStopsAtTheCellLimit) {
    // CV is column 3*26 + 22 = 100, so each row holds two or fewer values but is padded to 100
    // cells.
    const QByteArray sheet = sheetXml("<row><c r=\"A1\"><v>1</v></c><c r=\"CV1\"><v>2</v></c></row>"
                                      "<row><c r=\"CV2\"><v>3</v></c></row>");
    // The limit counts the cells of the whole sheet: two rows of 100 fit exactly into 200. With
    // 150 the first row fits and the second goes over.
    EXPECT_EQ(WorksheetParser(200).parse(sheet, QStringList()).size(), 2);
    try {
        WorksheetParser(150).parse(sheet, QStringList());
        ADD_FAILURE() << "sheet was read";
    } catch (const ExcelIOError& error) {
        EXPECT_EQ(error.errorCase(), ExcelIOError::Case::invalidFile);
    }
}

// The sheet a spreadsheet program opens on is the one the teacher filled,
// whatever covers or instructions come before it.
TEST_F(XlsxReaderTest, TheActiveSheetIsReadAndNamed) {
    // In craftedRow a leading # makes a numeric cell, so "#1" reads back as 1.
    const QList<CraftedSheet> sheets{{"说明", craftedRow(1, {"请在花名册填写"})},
                                     {"月考1", craftedRow(1, {"#1"})},
                                     {"期中", craftedRow(1, {"#2"})}};
    const QTemporaryDir folder;
    // The last case points at tab 7 of a workbook with three sheets, and reading falls back to the
    // first sheet.
    const struct {
        int activeTab;
        const char* sheet;
        const char* cell;
    } cases[] = {{2, "期中", "2"}, {1, "月考1", "1"}, {0, "说明", "请在花名册填写"}, {7, "说明", "请在花名册填写"}};
    for (const auto& c : cases) {
        const SheetTable table = ExcelIO::readTable(
            writtenFile(folder.filePath("book.xlsx"), craftedWorkbook(sheets, c.activeTab)));
        EXPECT_EQ(table.sheetName, QString::fromUtf8(c.sheet)) << c.activeTab;
        EXPECT_EQ(table.rows, (QList<NumberedRow>{{1, {QString::fromUtf8(c.cell)}}})) << c.activeTab;
    }
    // openpyxl's scripts add their sheet beside the empty one a new workbook
    // starts with: the first sheet with a table is read
    const QList<CraftedSheet> scripted{{"Sheet", ""},
                                       {"Sheet2", craftedRow(1, {" "})},
                                       {"名单", craftedRow(2, {"学号"})},
                                       {"其他", craftedRow(1, {"x"})}};
    // Tab 0 has no rows and tab 1 holds a single space, so neither counts as a table. Reading goes
    // on to 名单 and stops there, before 其他.
    for (const int activeTab : {0, 1}) {
        const SheetTable table = ExcelIO::readTable(
            writtenFile(folder.filePath("book.xlsx"), craftedWorkbook(scripted, activeTab)));
        EXPECT_EQ(table.sheetName, "名单") << activeTab;
        EXPECT_EQ(table.rows, (QList<NumberedRow>{{2, {"学号"}}})) << activeTab;
    }
    // When each sheet is blank the search finds nothing, and that is reported as an empty sheet
    // and not as damage.
    EXPECT_EQ(failureOf(craftedWorkbook({{"Sheet", ""}, {"Sheet2", craftedRow(1, {" "})}})),
              ExcelIOError::Case::emptySheet);
    EXPECT_EQ(SheetTable({"期中", {}}).refusalNamingSheet("表头需包含「分数」。"),
              "表头需包含「分数」。（读取的是工作表「期中」）");
    // A table without a sheet name, as a default one is, adds nothing to the refusal.
    EXPECT_EQ(SheetTable().refusalNamingSheet("表头需包含「分数」。"), "表头需包含「分数」。");
}

// Scripts and web exports write formulas without their results: such a cell
// reads as empty and is named, a formula with its result is read as usual.
TEST_F(XlsxReaderTest, FormulasWithoutTheirResultsAreNamed)
{
    // In craftedRow a leading = writes a formula without a result; the cells of row 4 are spelled
    // out because they need results of different kinds.
    const CraftedSheet scores{"3班",
                              craftedRow(1, {"学号", "语文", "英语", "总分"}) +
                                  craftedRow(2, {"#1", "#90", "=80+5", "=SUM(B2:C2)"}) +
                                  "<row r=\"4\"><c r=\"A4\"><v>2</v></c><c r=\"D4\"><f>B4+C4</f><v>0</v></c>"
                                  "<c r=\"E4\" t=\"str\"><f>\"\"</f><v></v></c>"
                                  // As openpyxl writes a formula: an empty value, no result
                                  "<c r=\"F4\"><f>B4*2</f><v></v></c></row>" +
                                  // A row of formulas alone is kept to be named, not read as blank
                                  craftedRow(5, {"=A4+1", "=B4"})};
    const QTemporaryDir folder;
    const SheetTable table =
        ExcelIO::readTable(writtenFile(folder.filePath("book.xlsx"), craftedWorkbook({scores})));
    EXPECT_EQ(table.rows, (QList<NumberedRow>{{1, {"学号", "语文", "英语", "总分"}},
                                              {2, {"1", "90", "", ""}},
                                              {4, {"2", "", "", "0", "", ""}},
                                              {5, {"", ""}}}));
    // Each pair is the row number shown in the sheet and the column counted from 0, so {2, 2} is
    // C2. D4 is not listed, as 0 is a result, nor is E4, whose type str makes the empty text a
    // result. F4 has an empty value and no type, which counts as none.
    EXPECT_EQ(table.formulasWithoutResult,
              (QList<std::pair<int, int>>{{2, 2}, {2, 3}, {4, 5}, {5, 0}, {5, 1}}));
    EXPECT_TRUE(table.lacksFormulaResult(2, 2));
    EXPECT_FALSE(table.lacksFormulaResult(4, 3));
    EXPECT_FALSE(table.lacksFormulaResult(2, 1));
}

// XlsxWriter writes 0 beside every formula and asks for the workbook to be
// computed when it is opened: those zeros are no results.
TEST_F(XlsxReaderTest, FormulasOfAWorkbookComputedOnOpeningHaveNoResultsYet)
{
    const CraftedSheet scores{"3班", craftedRow(1, {"学号", "语文", "数学"}) +
                                        "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\"><v>90</v></c>"
                                        "<c r=\"C2\"><f>B2-5</f><v>0</v></c></row>"};
    const QTemporaryDir folder;
    // The same sheet is read with and without the workbook's request to be computed on opening, so
    // that flag alone decides whether the 0 in C2 counts.
    for (const bool recalculate : {false, true}) {
        SCOPED_TRACE(recalculate);
        const SheetTable table = ExcelIO::readTable(
            writtenFile(folder.filePath("book.xlsx"), craftedWorkbook({scores}, 0, recalculate)));
        // Column 2 is C2, the formula; the 90 in B2 is no formula and stays a value in both runs.
        // Without the flag the cell reads "0", with it the cell is empty.
        EXPECT_EQ(table.lacksFormulaResult(2, 2), recalculate);
        EXPECT_FALSE(table.lacksFormulaResult(2, 1));
        // The placeholder is not read as a value
        EXPECT_EQ(table.rows.value(1).cells, QStringList({"1", "90", recalculate ? "" : "0"}));
    }
}

// A value merged down over data rows is beside every row it covers; the
// header's merges and merges across one row are not data running down.
TEST_F(XlsxReaderTest, ValuesMergedDownReadInEveryRowTheyCover) {
    // C3:C6 spreads 女 to rows 4 and 6. Row 5 is covered too but has no row in the file, and none
    // is made for it. A1:A2 ends within the two header rows, so row 2 keeps its empty cells, and
    // D4:E4 stays in one row, so row 4 ends at 80.
    const CraftedSheet roster{
        "花名册",
        craftedRow(1, {"学号", "姓名", "性别", "成绩"}) + craftedRow(2, {"", "", "", "语文", "数学"}) +
            craftedRow(3, {"#1", "张三", "女", "#90", "#91"}) + craftedRow(4, {"#2", "李四", "", "#80"}) +
            craftedRow(6, {"#3", "王五"}) + craftedRow(7, {"#4", "赵六", "男"}),
        {"A1:A2", "B1:B2", "C1:C2", "D1:E1", "C3:C6", "D4:E4", "E3:E3"}};
    const QList<NumberedRow> expected{{1, {"学号", "姓名", "性别", "成绩"}},
                                      {2, {"", "", "", "语文", "数学"}},
                                      {3, {"1", "张三", "女", "90", "91"}},
                                      {4, {"2", "李四", "女", "80"}},
                                      {6, {"3", "王五", "女"}},
                                      {7, {"4", "赵六", "男"}}};
    EXPECT_EQ(ExcelIO::readNumberedXLSX(craftedWorkbook({roster})), expected);
}

TEST_F(XlsxReaderTest, FirstSheetOfTheWorkbookIsRead) {
    // The first listed sheet is found through its relationship id and not by sheetId or file name.
    // The prefix rel stands where r is usual, so the attribute has to be matched by its namespace.
    const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:rel=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"名单\" sheetId=\"3\" rel:id=\"rId7\"/><sheet name=\"其他\" sheetId=\"1\" "
        "rel:id=\"rId1\"/>"
        "</sheets></workbook>";
    // The target of rId7 starts with a slash, so it counts from the package root, and its dot
    // segments have to be resolved before it equals the entry xl/worksheets/名单.xml.
    const QByteArray rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId7\" Target=\"/xl/worksheets/./../worksheets/名单.xml\"/></Relationships>";
    QMap<QString, QByteArray> parts{{"xl/workbook.xml", workbook},
                                    {"xl/_rels/workbook.xml.rels", rels},
                                    {"xl/worksheets/sheet1.xml", sheetXml("<row><c><v>1</v></c></row>")},
                                    {"xl/worksheets/名单.xml", sheetXml("<row><c><v>2</v></c></row>")},
                                    {"xl/worksheets/a.xml", sheetXml("<row><c><v>3</v></c></row>")}};
    EXPECT_EQ(ExcelIO::readXLSX(workbookOf(parts)), SheetRows{{"2"}});

    // Without a usable workbook listing, sheet1.xml is the sheet
    parts.remove("xl/_rels/workbook.xml.rels");
    // Without relationships the ids lead nowhere. The fallback is sheet1.xml by name, although
    // a.xml comes earlier in the archive.
    EXPECT_EQ(ExcelIO::readXLSX(workbookOf(parts)), SheetRows{{"1"}});
}

TEST_F(XlsxReaderTest, WorkbooksWithoutATableFail) {
    EXPECT_EQ(failureOf("PK\x03\x04 not really"), ExcelIOError::Case::unzipFailed);
    EXPECT_EQ(failureOf(workbookOf({{"word/document.xml", "<w/>"}})), ExcelIOError::Case::unzipFailed);
    // The part begins with bytes that are not valid UTF-8, which is damage. The last case below is
    // well formed but in a foreign namespace, so none of its rows count and the sheet is empty
    // instead.
    EXPECT_EQ(failureOf(workbookOf({{"xl/worksheets/sheet1.xml", "\xFF\xFE<x/>"}})),
              ExcelIOError::Case::unzipFailed);
    EXPECT_EQ(failureOf(workbookWithSheet("<row><c t=\"inlineStr\"><is><t> </t></is></c></row>")),
              ExcelIOError::Case::emptySheet);
    EXPECT_EQ(
        failureOf(workbookOf({{"xl/worksheets/sheet1.xml",
                               "<x:worksheet xmlns:x=\"urn:x\"><x:sheetData><x:row><x:c><x:v>1</x:v></x:c>"
                               "</x:row></x:sheetData></x:worksheet>"}})),
        ExcelIOError::Case::emptySheet);
}

TEST_F(XlsxReaderTest, MalformedXmlKeepsTheRowsBeforeTheError) {
    const QByteArray sheet = "<worksheet><sheetData><row><c><v>1</v></c></row><row><c><v>2</v></c><<<";
    // Only a closed row is kept: the second had already read its 2 when the error came, and it is
    // dropped whole.
    EXPECT_EQ(ExcelIO::readXLSX(workbookOf({{"xl/worksheets/sheet1.xml", sheet}})), SheetRows{{"1"}});
}

TEST_F(XlsxReaderTest, WrittenWorkbookReadsBackTrimmedWithoutEmptyRows) {
    // The empty last cell of the second row survives the round trip, while the rows without a
    // value vanish. The phone number has to come back digit by digit and not in scientific
    // notation.
    const SheetRows written{
        {"学号", "姓名", "备注"}, {"2024001", " 张三 ", ""}, {}, {"", ""}, {"13800000001"}};
    const SheetRows expected{{"学号", "姓名", "备注"}, {"2024001", "张三", ""}, {"13800000001"}};
    EXPECT_EQ(ExcelIO::readXLSX(ExcelIO::writeXLSX("学生名单", written)), expected);
}

// The same table as Excel, WPS Office, Tencent Docs, Open XML SDK libraries
// and LibreOffice write it: elements with and without prefixes, in the
// transitional, strict or no namespace, dates of either date system, and
// built-in or custom number formats.
TEST_F(XlsxReaderTest, WorkbooksOfEveryProducerReadAlike) {
    // 42370 stands under a date heading but is expected as a plain number, because the cell's
    // format decides and not its column. Row 3 is blank in the files, so the numbers jump from 2
    // to 4.
    const QList<NumberedRow> expected{
        {1, {"学号", "姓名", "出生日期", "到校时间", "出勤率", "成绩", "登记时间", "入学日期"}},
        {2, {"2024001", "张三", "2009-05-23", "07:33", "95.67%", "88.5", "2023-03-15 12:00", "42370"}},
        {4, {"2024002", "李四", "2009-07-06", "12:00:01", "100%", "是", "2023-03-15 18:00:01", "44805"}}};
    const QDir producers(fixturePath(QStringLiteral("spreadsheet/producers")));
    const QStringList names = producers.entryList({"*.xlsx"}, QDir::Files, QDir::Name);
    // The file list is checked before the loop; without this an empty or renamed folder would run
    // no comparison and pass. Sorting by name keeps the order the same on each system.
    EXPECT_EQ(names, (QStringList{"custom-codes.xlsx", "date1904.xlsx", "default-namespace.xlsx",
                                  "no-namespace.xlsx", "ns2-prefix.xlsx", "strict.xlsx", "x-prefix.xlsx"}));
    for (const QString& name : names) {
        EXPECT_EQ(ExcelIO::readNumberedRows(producers.filePath(name)), expected) << name.toStdString();
    }
}

// Elements are matched by their local names within SpreadsheetML, whatever
// prefix the writer chose.
TEST_F(XlsxReaderTest, ElementsCountOnlyInTheSpreadsheetNamespaces) {
    const QString main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QString strict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
    // P: and DECL are placeholders that each case replaces with its own prefix and namespace
    // declaration; an empty prefix leaves plain element names.
    const QString rows = "<P:row><P:c t=\"s\"><P:v>0</P:v></P:c><P:c><P:v>7</P:v></P:c></P:row>";
    const QString shared = "<P:sst DECL><P:si><P:t>名</P:t></P:si></P:sst>";
    const struct {
        const char* what;
        QString prefix; // with its colon
        QString declaration;
        bool reads;
    } cases[] = {
        {"no namespace", "", "", true},
        {"default namespace", "", "xmlns=\"" + main + "\"", true},
        {"x prefix", "x:", "xmlns:x=\"" + main + "\"", true},
        {"ns2 prefix", "ns2:", "xmlns:ns2=\"" + main + "\"", true},
        {"strict", "s:", "xmlns:s=\"" + strict + "\"", true},
        {"another namespace", "", "xmlns=\"urn:other\"", false},
        {"another prefixed namespace", "x:", "xmlns:x=\"urn:other\"", false},
        {"undeclared prefix", "x:", "", false},
    };
    for (const auto& c : cases) {
        // Takes the text by value because replace changes it in place, and the templates are
        // needed again in the next case.
        auto withPrefix = [&](QString xml) {
            return xml.replace("P:", c.prefix).replace("DECL", c.declaration).toUtf8();
        };
        const QByteArray sheet =
            withPrefix("<P:worksheet DECL><P:sheetData>" + rows + "</P:sheetData></P:worksheet>");
        const QByteArray workbook =
            workbookOf({{"xl/worksheets/sheet1.xml", sheet}, {"xl/sharedStrings.xml", withPrefix(shared)}});
        if (c.reads) {
            EXPECT_EQ(ExcelIO::readXLSX(workbook), (SheetRows{{"名", "7"}})) << c.what;
        } else {
            // A foreign or undeclared namespace gives a sheet without rows, which is reported as
            // empty and not as damaged.
            EXPECT_EQ(failureOf(workbook), ExcelIOError::Case::emptySheet) << c.what;
        }
    }

    // Rows of another namespace inside a SpreadsheetML sheet are not cells,
    // and a namespace declared on an inner element holds only there
    const QByteArray mixed =
        sheetXml("<row><c><v>1</v></c></row>"
                 "<o:row xmlns:o=\"urn:other\"><o:c><o:v>2</o:v></o:c></o:row>"
                 "<row xmlns=\"urn:other\"><c><v>3</v></c></row><row><c><v>4</v></c></row>");
    EXPECT_EQ(ExcelIO::readXLSX(workbookOf({{"xl/worksheets/sheet1.xml", mixed}})),
              (SheetRows{{"1"}, {"4"}}));
}

// Only numeric cells take their style's format; text, shared strings and
// flags stay as they are.
TEST_F(XlsxReaderTest, StylesFormatNumericCellsOnly) {
    // A cell's s counts entries of cellXfs from 0; the xf under cellStyleXfs must not be counted,
    // or each index would shift by one. So s=1 is the custom date, s=2 is format 14 and s=3 is
    // format 10, a percentage with two decimals. The file redefines 14 as 0.00, and that outranks
    // its built-in meaning as a date.
    const QByteArray styles =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts><numFmt numFmtId=\"200\" formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/>"
        "<numFmt numFmtId=\"14\" formatCode=\"0.00\"/></numFmts>"
        "<cellStyleXfs><xf numFmtId=\"10\"/></cellStyleXfs>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"200\"><alignment/></xf><xf numFmtId=\"14\"/>"
        "<xf numFmtId=\"10\"/></cellXfs></styleSheet>";
    const QString row = "<row><c s=\"1\"><v>39956</v></c><c s=\"1\" t=\"s\"><v>0</v></c>"
                        "<c s=\"1\" t=\"str\"><v>39956</v></c><c s=\"1\" t=\"b\"><v>1</v></c>"
                        "<c s=\"1\"><v>第3名</v></c><c s=\"2\"><v>39956</v></c><c s=\"3\"><v>0.5</v></c>"
                        "<c s=\"9\"><v>39956</v></c><c s=\"x\"><v>39956</v></c><c><v>39956</v></c>"
                        "<c s=\"1\"><v> \u00A039956 </v></c></row>";
    QMap<QString, QByteArray> parts{{"xl/worksheets/sheet1.xml", sheetXml(row)},
                                    {"xl/sharedStrings.xml", sharedXml("<si><t>39956</t></si>")},
                                    {"xl/styles.xml", styles}};
    // 39956 under s=1 is 2009-05-23, in ISO form whatever order the format code has, and 0.5 under
    // s=3 is 50.00%. The indexes 9 and x match no style and leave the number plain. 第3名 is no
    // number and passes through. The last cell is trimmed of its spaces, the no-break one
    // included, before it is read as a date.
    const SheetRows expected{{"2009-05-23", "39956", "39956", "是", "第3名", "39956", "50.00%", "39956",
                              "39956", "39956", "2009-05-23"}};
    EXPECT_EQ(ExcelIO::readXLSX(workbookOf(parts)), expected);

    // The workbook's date system moves every day, never a time of day
    parts.insert("xl/workbook.xml",
                 "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                 "<workbookPr date1904=\"true\"/></workbook>");
    // The 1904 system starts 1462 days later, which moves 2009-05-23 to 2013-05-24.
    EXPECT_EQ(ExcelIO::readXLSX(workbookOf(parts))[0][0], QStringLiteral("2013-05-24"));

    // A styles part that is damaged leaves every number plain
    parts["xl/styles.xml"] = "\xFF" + styles;
    // The leading byte is not valid UTF-8, so the styles are given up, but the sheet itself still
    // reads.
    EXPECT_EQ(ExcelIO::readXLSX(workbookOf(parts))[0][0], QStringLiteral("39956"));
}

// No part may inflate beyond 256 MiB, and none beyond what its header
// declares; the refusal comes before the part is inflated.
TEST_F(XlsxReaderTest, OversizedPartsRefuseTheWorkbook) {
    const QByteArray sheet = sheetXml("<row><c t=\"s\"><v>0</v></c></row>");
    const QByteArray shared = sharedXml("<si><t>名</t></si>");
    auto archive = [&](CraftedEntry sheetEntry, CraftedEntry sharedEntry) {
        return craftArchive({sheetEntry, sharedEntry});
    };
    const CraftedEntry goodSheet = deflatedEntry("xl/worksheets/sheet1.xml", sheet);
    const CraftedEntry goodShared = deflatedEntry("xl/sharedStrings.xml", shared);
    EXPECT_EQ(ExcelIO::readXLSX(archive(goodSheet, goodShared)), SheetRows{{"名"}});

    // Too large is said as such, not as a damaged file.
    CraftedEntry huge = goodSheet;
    // Only the declared size changes, to one byte over the limit; the data stays a few hundred
    // bytes. The refusal can therefore come from the header alone.
    huge.uncompressedSize = (256u << 20) + 1;
    EXPECT_EQ(failureOf(archive(huge, goodShared)), ExcelIOError::Case::tooLarge);
    huge = goodShared;
    huge.uncompressedSize = (256u << 20) + 1;
    EXPECT_EQ(failureOf(archive(goodSheet, huge)), ExcelIOError::Case::tooLarge);

    CraftedEntry longer = goodSheet;
    // The entry now inflates to 10 bytes more than it declares, which counts as damage and not as
    // too large.
    longer.uncompressedSize -= 10;
    EXPECT_EQ(failureOf(archive(longer, goodShared)), ExcelIOError::Case::unzipFailed);

    // Damaged shared strings leave the sheet without its table
    CraftedEntry damaged = goodShared;
    // One flipped bit makes the checksum disagree with intact data. The sheet's s cell then has no
    // table to look in, so the workbook fails.
    damaged.crc ^= 1;
    EXPECT_EQ(failureOf(archive(goodSheet, damaged)), ExcelIOError::Case::unzipFailed);
    const CraftedEntry numbers =
        deflatedEntry("xl/worksheets/sheet1.xml", sheetXml("<row><c><v>1</v></c></row>"));
    // The same damaged table does no harm here, because no cell refers to it.
    EXPECT_EQ(ExcelIO::readXLSX(archive(numbers, damaged)), SheetRows{{"1"}});
}

// A sheet far larger than one window of the inflating stream, with
// characters of several bytes everywhere and one cell longer than the
// window, reads the same stored as deflated.
TEST_F(XlsxReaderTest, LargeSheetsReadTheSameStoredAndDeflated) {
    QString rowsXml;
    SheetRows expected;
    // Each name has three-byte characters and a four-byte emoji, and the growing digits shift
    // their offsets, so window borders can fall inside a character.
    for (int r = 0; r < 3000; ++r) {
        const QString name = QStringLiteral("学生%1😀").arg(r);
        rowsXml +=
            QStringLiteral("<row r=\"%1\"><c t=\"inlineStr\"><is><t>%2</t></is></c><c><v>%3</v></c></row>")
                .arg(r + 1)
                .arg(name)
                .arg(2024000 + r);
        expected.append({name, QString::number(2024000 + r)});
    }
    // In the XML each repeat is 14 bytes, 9 for the three characters and 5 for the entity, so this
    // cell takes 420000 bytes. The expected text has a bare & in its place.
    const QString longText = QStringLiteral("长文本&amp;").repeated(30000);
    rowsXml += "<row><c t=\"inlineStr\"><is><t>" + longText + "</t></is></c></row>";
    expected.append({QStringLiteral("长文本&").repeated(30000)});
    const QByteArray sheet = sheetXml(rowsXml);
    // Guards the test's own premise: a smaller sheet would no longer span several windows, and the
    // comparison would prove little.
    ASSERT_GT(sheet.size(), 512 * 1024);
    for (const CraftedEntry& entry :
         {storedEntry("xl/worksheets/sheet1.xml", sheet), deflatedEntry("xl/worksheets/sheet1.xml", sheet)}) {
        EXPECT_EQ(ExcelIO::readXLSX(craftArchive({entry})), expected) << entry.method;
    }

    // A character cut by a damaged byte anywhere fails the whole part
    QByteArray cut = sheet;
    // The position lies inside the long cell. 43 bytes of closing tags follow that text, so 199957
    // bytes of it remain from here, 9 more than 14282 repeats of 14; that is the third byte of 文.
    // A lead byte there breaks the character. Unlike malformed XML, this also discards the 3000
    // finished rows.
    cut[cut.size() - 200000] = '\xE5';
    EXPECT_EQ(failureOf(craftArchive({deflatedEntry("xl/worksheets/sheet1.xml", cut)})),
              ExcelIOError::Case::unzipFailed);
}

// Cells that repeat the same bytes share their text; a cell's type and style
// still decide what those bytes show, whatever came before them in the column.
TEST_F(XlsxReaderTest, RepeatedBytesReadByTheirOwnTypeAndStyle) {
    const QByteArray styles =
        "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"9\"/>"
        "</cellXfs></styleSheet>";
    // Five of the seven kinds contain the bytes 39956 and two contain 1, so text remembered for
    // the bytes alone would show up under the wrong type or style.
    const QStringList kinds{"<c s=\"1\"><v>39956</v></c>",
                            "<c><v>39956</v></c>",
                            "<c s=\"2\"><v>39956</v></c>",
                            "<c t=\"inlineStr\"><is><t> 39956</t></is></c>",
                            "<c t=\"str\" s=\"1\"><v>39956</v></c>",
                            "<c t=\"b\"><v>1</v></c>",
                            "<c s=\"1\"><v>1</v></c>"};
    // 39956 as a whole percentage is 3995600%. The value 1 is 是 as a flag but 1899-12-31 as a
    // date, since day 0 is 1899-12-30.
    const QStringList shown{"2009-05-23", "39956", "3995600%", "39956", "39956", "是", "1899-12-31"};
    QString rows;
    SheetRows expected;
    for (int r = 0; r < 700; ++r) {
        // 3 and 7 share no factor, so each block of seven rows holds every kind once: the first
        // runs 0, 3, 6, 2, 5, 1, 4. Adding r / 7 starts the next block one kind further on, at 1,
        // so the pattern does not simply repeat every seven rows.
        const qsizetype kind = (r * 3 + r / 7) % kinds.size();
        rows += "<row>" + kinds[kind] + QStringLiteral("<c><v>%1</v></c></row>").arg(r);
        expected.append({shown[kind], QString::number(r)});
    }
    const QByteArray workbook =
        workbookOf({{"xl/worksheets/sheet1.xml", sheetXml(rows)}, {"xl/styles.xml", styles}});
    EXPECT_EQ(ExcelIO::readXLSX(workbook), expected);
}
