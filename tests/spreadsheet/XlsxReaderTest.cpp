#include "KivoraTest.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/SharedStringParser.h"
#include "spreadsheet/WorksheetParser.h"
#include "spreadsheet/ZipWriter.h"

#include <gtest/gtest.h>

namespace {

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

QByteArray workbookOf(const QMap<QString, QByteArray>& parts) {
    ZipWriter zip;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        zip.add(it.key(), it.value());
    }
    return zip.finalize();
}

QByteArray workbookWithSheet(const QString& rowsXml, const QString& sharedItems = {}) {
    QMap<QString, QByteArray> parts{{"xl/worksheets/sheet1.xml", sheetXml(rowsXml)}};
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
    ADD_FAILURE() << "workbook was read";
    return ExcelIOError::Case::invalidFile;
}

} // namespace

using XlsxReaderTest = KivoraTest;

TEST_F(XlsxReaderTest, FormatExcelNumberShowsWhatTheTeacherTyped) {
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
    const SheetRows expected{
        {" 学号 ", "", "张三"}, {"13800000001", "3.25", "2024001", "是", "否", "公式", "7"}, {"后写", "1"}};
    EXPECT_EQ(rows, expected);
}

TEST_F(XlsxReaderTest, PhoneticRunsAreNotPartOfTheText) {
    SharedStringParser parser;
    parser.parse(
        sharedXml("<si><r><t>山田</t></r><rPh sb=\"0\" eb=\"2\"><t>ヤマダ</t></rPh><t>太郎</t></si>"));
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
    EXPECT_EQ(ExcelIO::readXLSX(workbookWithSheet("<row><c><v>0</v></c></row>")), SheetRows{{"0"}});
}

TEST_F(XlsxReaderTest, ColumnsBeyondXfdDoNotPadTheRow) {
    EXPECT_EQ(WorksheetParser::columnIndex(u"A1"), 0);
    EXPECT_EQ(WorksheetParser::columnIndex(u"aa3"), 26);
    EXPECT_EQ(WorksheetParser::columnIndex(u"17"), 0);
    EXPECT_EQ(WorksheetParser::columnIndex(u"XFD1"), 16383);
    EXPECT_FALSE(WorksheetParser::columnIndex(u"XFE1"));
    EXPECT_FALSE(WorksheetParser::columnIndex(u"ZZZZZZZZZZZZZZ1"));
    EXPECT_FALSE(WorksheetParser::columnIndex(u"ÄB1"));

    // A reference beyond the last column is read as a cell without one
    const SheetRows rows = ExcelIO::readXLSX(workbookWithSheet(
        "<row><c r=\"A1\"><v>1</v></c><c r=\"ZZZZZZZZ1\"><v>2</v></c><c r=\"XFD1\"><v>3</v></c></row>"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].size(), 16384);
    EXPECT_EQ(rows[0][1], "2");
    EXPECT_EQ(rows[0][16383], "3");
}

TEST_F(XlsxReaderTest, PaddingStopsAtTheCellLimit) {
    const QByteArray sheet = sheetXml("<row><c r=\"A1\"><v>1</v></c><c r=\"CV1\"><v>2</v></c></row>"
                                      "<row><c r=\"CV2\"><v>3</v></c></row>");
    EXPECT_EQ(WorksheetParser(200).parse(sheet, QStringList()).size(), 2);
    try {
        WorksheetParser(150).parse(sheet, QStringList());
        ADD_FAILURE() << "sheet was read";
    } catch (const ExcelIOError& error) {
        EXPECT_EQ(error.errorCase(), ExcelIOError::Case::invalidFile);
    }
}

TEST_F(XlsxReaderTest, FirstSheetOfTheWorkbookIsRead) {
    const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:rel=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"名单\" sheetId=\"3\" rel:id=\"rId7\"/><sheet name=\"其他\" sheetId=\"1\" "
        "rel:id=\"rId1\"/>"
        "</sheets></workbook>";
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
    EXPECT_EQ(ExcelIO::readXLSX(workbookOf(parts)), SheetRows{{"1"}});
}

TEST_F(XlsxReaderTest, WorkbooksWithoutATableFail) {
    EXPECT_EQ(failureOf("PK\x03\x04 not really"), ExcelIOError::Case::unzipFailed);
    EXPECT_EQ(failureOf(workbookOf({{"word/document.xml", "<w/>"}})), ExcelIOError::Case::unzipFailed);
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
    EXPECT_EQ(ExcelIO::readXLSX(workbookOf({{"xl/worksheets/sheet1.xml", sheet}})), SheetRows{{"1"}});
}

TEST_F(XlsxReaderTest, WrittenWorkbookReadsBackTrimmedWithoutEmptyRows) {
    const SheetRows written{
        {"学号", "姓名", "备注"}, {"2024001", " 张三 ", ""}, {}, {"", ""}, {"13800000001"}};
    const SheetRows expected{{"学号", "姓名", "备注"}, {"2024001", "张三", ""}, {"13800000001"}};
    EXPECT_EQ(ExcelIO::readXLSX(ExcelIO::writeXLSX("学生名单", written)), expected);
}
