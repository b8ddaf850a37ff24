/*
 * Writes one-sheet workbooks and turns picked files or bytes in memory into tables. The path
 * readers all end in readFile, which looks at the first bytes and the extension to choose between
 * a workbook, text and a refusal; the simpler ones then drop the sheet name or the row numbers.
 * Bytes given to readXLSX skip that choice and are read as a workbook.
 */
#include "spreadsheet/ExcelIO.h"

#include "spreadsheet/CellReference.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/SheetTextCleanup.h"
#include "spreadsheet/XlsxContentTypesPart.h"
#include "spreadsheet/XlsxNamespaces.h"
#include "spreadsheet/XlsxReader.h"
#include "spreadsheet/XlsxRelationshipsPart.h"
#include "spreadsheet/XlsxWorkbookPart.h"
#include "spreadsheet/XlsxWorksheetPart.h"
#include "spreadsheet/ZipFileSource.h"
#include "spreadsheet/ZipMemorySource.h"
#include "spreadsheet/ZipWriter.h"

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray readRest(QFile& file) {
    QByteArray data = file.readAll();
    // readAll returns what it got even when reading breaks off, so only the error state tells a
    // cut file from a whole one.
    if (file.error() != QFileDevice::NoError) {
        throw KivoraError(file.errorString());
    }
    return data;
}

} // namespace

namespace ExcelIO {

QString cellRef(int col, int row) {
    return CellReference::cellRef(col, row);
}

QByteArray writeXLSX(const QString& sheetName, const SheetRows& rows, const QStringList& merges) {
    ZipWriter zip;
    zip.add(XlsxContentTypesPart::kPath, XlsxContentTypesPart::build());
    zip.add(XlsxRelationshipsPart::kPackagePath,
            XlsxRelationshipsPart::build(XlsxNamespaces::kOfficeDocumentType, "xl/workbook.xml"));
    zip.add(XlsxWorkbookPart::kPath, XlsxWorkbookPart::build(sheetName));
    // A relationship's target is relative to the part that owns it: from xl/workbook.xml this one
    // means xl/worksheets/sheet1.xml.
    zip.add(XlsxRelationshipsPart::kWorkbookPath,
            XlsxRelationshipsPart::build(XlsxNamespaces::kWorksheetType, "worksheets/sheet1.xml"));
    // write gets a bare pointer and no length, so sizeBound must never fall below what write puts
    // out for the same rows and merges.
    zip.add(XlsxWorksheetPart::kPath, XlsxWorksheetPart::sizeBound(rows, merges),
            [&](char* out) { return XlsxWorksheetPart::write(out, rows, merges); });
    return std::move(zip).finalize();
}

SheetRows readXLSX(const QByteArray& data) {
    return cellsOf(readNumberedXLSX(data));
}

QList<NumberedRow> readNumberedXLSX(const QByteArray& data) {
    ZipMemorySource source(data);
    return XlsxReader::read(source).rows;
}

SheetRows readRows(const QString& path) {
    return cellsOf(readNumberedRows(path));
}

QList<NumberedRow> readNumberedRows(const QString& path) {
    return readTable(path).rows;
}

namespace {

// A workbook is read from the file piece by piece as it is parsed; text is
// read whole, as it is decoded whole. `readBook` reads a workbook's tables.
template <typename Tables, typename ReadBook>
Tables readFile(const QString& path, ReadBook readBook, Tables (*fromText)(SheetTable&&))
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        throw KivoraError(file.errorString());
    }
    const QByteArray head = file.read(8);
    // Both readers need the file from its start again, as readRest reads on from the current
    // position.
    if (file.error() != QFileDevice::NoError || !file.seek(0)) {
        throw KivoraError(file.errorString());
    }
    const QString extension = QFileInfo(path).suffix().toLower();
    // An .ods file is a zip archive too, so it must be refused before the zip check below.
    if (extension == u"ods") {
        throw ExcelIOError(ExcelIOError::Case::openDocumentSheet);
    }
    // Content goes before the name here: an old workbook renamed to .xlsx still gets the advice
    // for .xls.
    if (isOleCompound(head)) {
        throw ExcelIOError(ExcelIOError::Case::legacyXls);
    }
    // A zip under another name, even .xls, is read as a workbook. Text may begin with the letters
    // PK, so .csv and .txt are left out.
    if (extension == u"xlsx" || (isZipArchive(head) && extension != u"csv" && extension != u"txt")) {
        ZipFileSource source(file);
        return readBook(source);
    }
    // Neither an old workbook nor a zip: refused by name instead of being read as CSV.
    if (extension == u"xls") {
        throw ExcelIOError(ExcelIOError::Case::legacyXls);
    }
    return fromText(SheetTable{{}, readNumberedCSV(readRest(file))});
}

} // namespace

SheetTable readTable(const QString& path)
{
    return readFile<SheetTable>(
        path, [](ZipSource& source) { return XlsxReader::read(source); },
        +[](SheetTable&& table) { return std::move(table); });
}

QList<SheetTable> readTables(const QString& path)
{
    return readFile<QList<SheetTable>>(
        path, [](ZipSource& source) { return XlsxReader::readAll(source); },
        +[](SheetTable&& table) { return QList<SheetTable>{std::move(table)}; });
}

bool isOleCompound(const QByteArray& data) {
    static const QByteArray signature = QByteArray::fromHex("D0CF11E0A1B11AE1");
    return data.startsWith(signature);
}

bool isZipArchive(const QByteArray& data) {
    // Only the two letters are compared, so this is a hint and not proof of an archive.
    return data.size() >= 4 && data.startsWith("PK");
}

QString compactHeader(const QString& text) {
    return SheetTextCleanup::compact(text);
}

} // namespace ExcelIO
