#include "spreadsheet/ExcelIO.h"

#include "spreadsheet/CellReference.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/SharedStringParser.h"
#include "spreadsheet/SheetTextCleanup.h"
#include "spreadsheet/WorksheetParser.h"
#include "spreadsheet/XlsxContentTypesPart.h"
#include "spreadsheet/XlsxNamespaces.h"
#include "spreadsheet/XlsxRelationshipsPart.h"
#include "spreadsheet/XlsxSheetLocator.h"
#include "spreadsheet/XlsxWorkbookPart.h"
#include "spreadsheet/XlsxWorksheetPart.h"
#include "spreadsheet/ZipWriter.h"

#include <QFile>
#include <QFileInfo>

namespace {

std::optional<QStringList> sharedStrings(const ZipReader::Entries& entries) {
    auto part = entries.constFind(QStringLiteral("xl/sharedStrings.xml"));
    if (part == entries.constEnd()) {
        part = entries.constFind(QStringLiteral("xl/SharedStrings.xml"));
    }
    if (part == entries.constEnd() || !QByteArrayView(*part).isValidUtf8()) {
        return std::nullopt;
    }
    SharedStringParser parser;
    parser.parse(*part);
    return parser.items();
}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw KivoraError(file.errorString());
    }
    QByteArray data = file.readAll();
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
    zip.add(XlsxRelationshipsPart::kWorkbookPath,
            XlsxRelationshipsPart::build(XlsxNamespaces::kWorksheetType, "worksheets/sheet1.xml"));
    zip.add(XlsxWorksheetPart::kPath, XlsxWorksheetPart::build(rows, merges));
    return zip.finalize();
}

SheetRows readXLSX(const QByteArray& data) {
    return cellsOf(readNumberedXLSX(data));
}

QList<NumberedRow> readNumberedXLSX(const QByteArray& data) {
    const ZipReader::Entries entries = ZipReader::extract(data);
    const std::optional<QString> sheetPath = XlsxSheetLocator::firstSheetPath(entries);
    if (!sheetPath) {
        throw ExcelIOError(ExcelIOError::Case::unzipFailed);
    }
    const QByteArray sheet = entries.value(*sheetPath);
    if (!QByteArrayView(sheet).isValidUtf8()) {
        throw ExcelIOError(ExcelIOError::Case::unzipFailed);
    }
    QList<NumberedRow> rows = WorksheetParser().parse(sheet, sharedStrings(entries));
    if (rows.isEmpty()) {
        throw ExcelIOError(ExcelIOError::Case::emptySheet);
    }
    return rows;
}

SheetRows readRows(const QString& path) {
    return cellsOf(readNumberedRows(path));
}

QList<NumberedRow> readNumberedRows(const QString& path) {
    const QByteArray data = readWholeFile(path);
    const QString extension = QFileInfo(path).suffix().toLower();
    if (isOleCompound(data)) {
        throw ExcelIOError(ExcelIOError::Case::legacyXls);
    }
    if (extension == u"xlsx" || (isZipArchive(data) && extension != u"csv" && extension != u"txt")) {
        return readNumberedXLSX(data);
    }
    if (extension == u"xls") {
        throw ExcelIOError(ExcelIOError::Case::legacyXls);
    }
    return readNumberedCSV(data);
}

bool isOleCompound(const QByteArray& data) {
    static const QByteArray signature = QByteArray::fromHex("D0CF11E0A1B11AE1");
    return data.startsWith(signature);
}

bool isZipArchive(const QByteArray& data) {
    return data.size() >= 4 && data.startsWith("PK");
}

QString compactHeader(const QString& text) {
    return SheetTextCleanup::compact(text);
}

} // namespace ExcelIO
