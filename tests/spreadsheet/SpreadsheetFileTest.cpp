/*
 * Checks how a file on disk becomes rows or a refusal text: the first bytes and the name choose
 * the reader, and the reader then applies the limits. The fixture writes crafted bytes into a
 * temporary folder and reads them back through ExcelIO, so the file name is part of what is
 * tested. Its read helper folds both outcomes into one QVariant, which lets a table of cases
 * compare rows and error texts alike. The remaining tests cover row numbers, damaged zip
 * directories, OpenDocument files and the list of import types.
 */
#include "KivoraTest.h"
#include "ZipTestArchives.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/SpreadsheetImportTypes.h"
#include "spreadsheet/ZipWriter.h"
#include "storage/KivoraErrorMessage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Eight signature bytes and 504 zeros make 512 bytes, the size of an OLE compound file header;
// nothing follows it, so a reader can only go by the signature.
const QByteArray kOleHeader = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0');

class SpreadsheetFileTest : public KivoraTest {
protected:
    // The file closes when the function returns, so its bytes are on disk before the caller opens
    // the path. A second call with the same name replaces the content. EXPECT is used because a
    // fatal ASSERT cannot return from a function that gives a value.
    QString fileWith(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The rows, or the failure's text.
    QVariant read(const QString& name, const QByteArray& bytes) {
        // Catches ExcelIOError alone; an unrelated exception leaves the helper and fails the test.
        try {
            return QVariant::fromValue(ExcelIO::readRows(fileWith(name, bytes)));
        } catch (const ExcelIOError& error) {
            return error.userMessage();
        }
    }

    // GoogleTest builds a new fixture for each test, so each has its own folder, which is deleted
    // with it.
    QTemporaryDir dir_;
};

} // namespace

TEST_F(SpreadsheetFileTest, ErrorTextsAreTheEngines) {
    EXPECT_EQ(ExcelIOError(ExcelIOError::Case::invalidFile).userMessage(),
              QStringLiteral("无法识别该表格，请使用 .xlsx 或 .csv"));
    EXPECT_EQ(ExcelIOError(ExcelIOError::Case::emptySheet).userMessage(), QStringLiteral("表格是空的"));
    EXPECT_EQ(ExcelIOError(ExcelIOError::Case::unzipFailed).userMessage(),
              QStringLiteral("Excel 文件损坏或无法解压"));
    EXPECT_EQ(ExcelIOError(ExcelIOError::Case::tooLarge).userMessage(),
              QStringLiteral("表格太大，无法读取。请删去多余的内容后再导入。"));
    EXPECT_EQ(ExcelIOError(ExcelIOError::Case::legacyXls).userMessage(),
              QStringLiteral(
                  "这是旧版 Excel（.xls），应用无法直接导入。请用电脑上的 Excel 或 WPS 打开，另存为 .xlsx 或 "
                  ".csv 后再导入。"));
}

TEST_F(SpreadsheetFileTest, FileKindsByTheirFirstBytes) {
    EXPECT_TRUE(ExcelIO::isOleCompound(kOleHeader.left(8)));
    EXPECT_FALSE(ExcelIO::isOleCompound(kOleHeader.left(7)));
    // All four signature bytes are needed; the three-byte prefix below is refused.
    EXPECT_TRUE(ExcelIO::isZipArchive("PK\x03\x04"));
    EXPECT_FALSE(ExcelIO::isZipArchive("PK\x03"));
    EXPECT_FALSE(ExcelIO::isZipArchive("PLAIN"));
}

TEST_F(SpreadsheetFileTest, ReadRowsChoosesTheReaderByContentThenName) {
    const SheetRows table{{"姓名", "学号"}, {"张三", "2024001"}};
    const QByteArray workbook = ExcelIO::writeXLSX("学生名单", table);
    const QByteArray csv = "姓名,学号\n张三,2024001";
    const QString legacy = ExcelIOError::text(ExcelIOError::Case::legacyXls);
    // Wrapped like the result of read, so a comparison checks type as well as value: an error text
    // cannot equal rows.
    const QVariant rows = QVariant::fromValue(table);

    // The OLE signature decides even under the name .xlsx. Zip content is read as a workbook under
    // .dat and .XLS, but a .xls name without zip content is refused as the old format. Plain text
    // under .xlsx goes to the workbook reader and fails there as a damaged archive.
    EXPECT_EQ(read("old.xlsx", kOleHeader), legacy);
    EXPECT_EQ(read("old.xls", kOleHeader), legacy);
    EXPECT_EQ(read("text.xls", csv), legacy);
    EXPECT_EQ(read("book.xlsx", workbook), rows);
    EXPECT_EQ(read("book.dat", workbook), rows);
    EXPECT_EQ(read("book.XLS", workbook), rows);
    EXPECT_EQ(read("list.csv", csv), rows);
    EXPECT_EQ(read("list.txt", csv), rows);
    EXPECT_EQ(read("noext", csv), rows);
    // zip content named .csv is read as text, which it is not
    EXPECT_EQ(read("book.csv", workbook), ExcelIOError::text(ExcelIOError::Case::invalidFile));
    EXPECT_EQ(read("text.xlsx", csv), ExcelIOError::text(ExcelIOError::Case::unzipFailed));

    // Called directly, as this checks the type of the exception, which read would turn into text
    // or let through.
    EXPECT_THROW(ExcelIO::readRows(dir_.filePath("missing.xlsx")), KivoraError);
}

// A workbook file is read piece by piece; one whose central directory is
// missing or damaged is found through its local records as in memory.
TEST_F(SpreadsheetFileTest, WorkbookFilesReadWithOrWithoutTheirDirectory) {
    const QByteArray sheet = "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>张三</t></is></c></row>"
                             "</sheetData></worksheet>";
    const QList<CraftedEntry> entries{deflatedEntry("xl/worksheets/sheet1.xml", sheet),
                                      storedEntry("xl/sharedStrings.xml", "<sst/>")};
    const QVariant rows = QVariant::fromValue(SheetRows{{"张三"}});
    EXPECT_EQ(read("whole.xlsx", craftArchive(entries)), rows);
    EXPECT_EQ(read("local.xlsx", craftArchive(entries, false)), rows);
    // with a comment far longer than the archive's start
    EXPECT_EQ(read("comment.xlsx", craftArchive(entries, true, QByteArray(70000, 'c'))), rows);
    QByteArray cut = craftArchive(entries);
    // A zip end record without a comment is 22 bytes long, so cutting 30 takes it and the last 8
    // bytes of the directory before it.
    cut.truncate(cut.size() - 30);
    EXPECT_EQ(read("cut.xlsx", cut), rows);
}

// Import summaries name rows by the number the spreadsheet program shows.
TEST_F(SpreadsheetFileTest, NumberedRowsCarryTheShownRowNumber) {
    ZipWriter zip;
    zip.add("xl/worksheets/sheet1.xml",
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
            "<row r=\"2\"><c><v>1</v></c></row><row r=\"3\"><c><v></v></c></row>"
            "<row r=\"7\"><c><v>2</v></c></row><row><c><v>3</v></c></row>"
            "<row r=\"x\"><c><v>4</v></c></row><row r=\"1048577\"><c><v>5</v></c></row>"
            "</sheetData></worksheet>");
    // Row 3 holds no value and is left out, but the others keep their numbers. A row without a
    // usable number continues from the one before: no r gives 8, "x" gives 9, and 1048577, one
    // past the last row of a sheet, gives 10.
    const QList<NumberedRow> sheet{{2, {"1"}}, {7, {"2"}}, {8, {"3"}}, {9, {"4"}}, {10, {"5"}}};
    EXPECT_EQ(ExcelIO::readNumberedRows(fileWith("book.xlsx", zip.finalize())), sheet);

    // Blank records count; a quoted line break stays inside its record
    const QByteArray csv = "\xEF\xBB\xBF姓名,备注\r\n\r\n张三,\"两行\n备注\"\r\n,\n\n李四,x\n";
    // The records are the header, a blank, 张三, a lone comma, a blank and 李四, hence 1, 3 and 6. The
    // break inside the quotes does not raise the count, and the byte order mark is not part of the
    // first cell.
    const QList<NumberedRow> text{{1, {"姓名", "备注"}}, {3, {"张三", "两行\n备注"}}, {6, {"李四", "x"}}};
    EXPECT_EQ(ExcelIO::readNumberedRows(fileWith("list.csv", csv)), text);
    EXPECT_EQ(ExcelIO::readRows(fileWith("list.csv", csv)), cellsOf(QList<NumberedRow>(text)));

    EXPECT_EQ(read("empty.csv", "\n,\n"), ExcelIOError::text(ExcelIOError::Case::emptySheet));
    EXPECT_THROW(ExcelIO::readNumberedRows(fileWith("old.xls", kOleHeader)), ExcelIOError);
}

// A LibreOffice sheet is told apart by its name or by the kind its package
// declares, so the teacher learns what to do instead of reading that an
// Excel file is damaged.
TEST_F(SpreadsheetFileTest, OpenDocumentSheetsAreRefusedWithWhatToDo)
{
    // Builds a small package whose mimetype entry is the one thing that differs between the cases.
    const auto package = [](const QByteArray& kind) {
        ZipWriter zip;
        zip.add("mimetype", kind);
        zip.add("content.xml", "<office:document-content/>");
        return zip.finalize();
    };
    const QByteArray sheet = package("application/vnd.oasis.opendocument.spreadsheet");
    const QString refusal =
        QStringLiteral("这是 LibreOffice 的 .ods 表格，请在表格程序里另存为 .xlsx 后再导入。");
    // 名单.ODS is refused by its name alone, whatever its case, since its bytes are no package. 名单
    // has no extension and is known by the declared kind. A text document declares another kind,
    // so it gets the ordinary message for a damaged workbook.
    const struct {
        const char* name;
        QByteArray bytes;
        QString outcome;
    } cases[] = {
        {"名单.ods", sheet, refusal},
        {"名单.ODS", "not a package", refusal},
        {"名单.xlsx", sheet, refusal},
        {"名单", sheet, refusal},
        {"文稿.xlsx", package("application/vnd.oasis.opendocument.text"),
         ExcelIOError::text(ExcelIOError::Case::unzipFailed)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.name, c.bytes), c.outcome) << c.name;
    }
}

TEST_F(SpreadsheetFileTest, ImportTypesListEachKnownKindOnce) {
    QStringList types = SpreadsheetImportTypes::contentTypes();
    // Fatal, because first below must not run on an empty list.
    ASSERT_EQ(types.size(), 5) << types.join(u' ').toStdString();
    EXPECT_EQ(types.first(),
              QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    EXPECT_TRUE(types.contains("application/vnd.ms-excel"));
    EXPECT_TRUE(types.contains("application/vnd.oasis.opendocument.spreadsheet"));
    EXPECT_TRUE(types.contains("text/csv"));
    EXPECT_TRUE(types.contains("text/plain"));
    // removeDuplicates returns how many entries it removed, so 0 proves that they differ; it
    // changes the list, hence the copy that is not const.
    EXPECT_EQ(types.removeDuplicates(), 0);
}

// Every import refuses a sheet beyond its limits while reading it, with a
// text that says how to fix it; a sheet at the limits reads whole.
TEST_F(SpreadsheetFileTest, SheetsBeyondTheImportLimitsAreRefused) {
    const QString tooManyRows = QStringLiteral("表格超过 50000 行数据，请分成几个表格再导入。");
    const QString tooManyColumns = QStringLiteral("表格超过 1000 列，请删去多余的列后再导入。");
    // The header comes on top of dataRows: 50000 data rows are 50001 rows in the file, and that
    // still reads, so the limit does not count the header.
    auto rowsOf = [](qsizetype dataRows) {
        SheetRows rows{{"学号"}};
        for (qsizetype i = 0; i < dataRows; ++i) {
            rows.append({QString::number(i)});
        }
        return rows;
    };
    // 1000 filled cells and 5 empty ones make 1005, which must pass: empty cells at the end do not
    // count as columns.
    auto widthOf = [](qsizetype filled, qsizetype emptyAfter) {
        QStringList row(filled, QStringLiteral("x"));
        row += QStringList(emptyAfter, QString());
        return SheetRows{row, {"1"}};
    };
    struct Case {
        const char* what;
        SheetRows rows;
        QString refusal; // empty: read whole
    };
    const Case cases[] = {
        {"50000 data rows", rowsOf(50000), {}},
        {"50001 data rows", rowsOf(50001), tooManyRows},
        {"1000 columns", widthOf(1000, 5), {}},
        {"1001 columns", widthOf(1001, 0), tooManyColumns},
    };
    for (const Case& c : cases) {
        for (const QString name : {"sheet.xlsx", "sheet.csv"}) {
            const QByteArray bytes =
                name.endsWith("xlsx") ? ExcelIO::writeXLSX("S", c.rows) : ExcelIO::writeCSV(c.rows);
            const QVariant result = read(name, bytes);
            if (c.refusal.isEmpty()) {
                // If the sheet was refused, the result holds a text, its value as rows is empty,
                // and the sizes differ.
                EXPECT_EQ(result.value<SheetRows>().size(), c.rows.size()) << c.what << " " << name.toStdString();
            } else {
                EXPECT_EQ(result.toString(), c.refusal) << c.what << " " << name.toStdString();
            }
        }
    }
}
