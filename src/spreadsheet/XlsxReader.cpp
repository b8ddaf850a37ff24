#include "spreadsheet/XlsxReader.h"

#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/SharedStringParser.h"
#include "spreadsheet/WorksheetParser.h"
#include "spreadsheet/XlsxCellStyles.h"
#include "spreadsheet/XlsxPackage.h"
#include "spreadsheet/XlsxRelationships.h"
#include "spreadsheet/XlsxSheetLocator.h"
#include "spreadsheet/XlsxWorkbookInfo.h"

#include <functional>

namespace {

// Reads a part the table can do without; false when it is missing or
// damaged. A part too large to read refuses the whole workbook.
bool readOptional(const XlsxPackage& package, const QStringList& paths,
                  const std::function<void(XmlInput&)>& read) {
    for (const QString& path : paths) {
        if (path.isEmpty() || !package.contains(path)) {
            continue;
        }
        ZipEntryInput input = package.open(path);
        try {
            read(input);
            input.finish();
            return true;
        } catch (const ExcelIOError&) {
            return false;
        }
    }
    return false;
}

// A LibreOffice sheet's package names its kind in its "mimetype" entry.
bool isOpenDocumentSheet(const XlsxPackage& package)
{
    static const QByteArray kind = "application/vnd.oasis.opendocument.spreadsheet";
    if (!package.contains(QStringLiteral("mimetype"))) {
        return false;
    }
    try {
        ZipEntryInput input = package.open(QStringLiteral("mimetype"));
        QByteArray text;
        const char* begin = nullptr;
        const char* end = nullptr;
        while (text.size() <= kind.size() && input.refill(nullptr, begin, end)) {
            text.append(begin, end - begin);
        }
        return text.trimmed() == kind;
    } catch (const ExcelIOError&) {
        return false;
    }
}

// The parts every sheet is read with.
struct SheetParts {
    const XlsxPackage& package;
    const XlsxWorkbookInfo& workbook;
    const std::optional<QStringList>& shared;
    const XlsxCellStyles& styles;
};

SheetTable readSheet(const SheetParts& parts, const XlsxSheetLocator::Located& located) {
    ZipEntryInput sheet = parts.package.open(located.path);
    WorksheetParser parser;
    parser.setResultsStale(parts.workbook.resultsStale);
    SheetTable table{located.name, parser.parse(sheet, parts.shared, parts.styles, parts.workbook.date1904)};
    sheet.finish();
    table.formulasWithoutResult = parser.takeFormulasWithoutResult();
    return table;
}

} // namespace

namespace XlsxReader {

SheetTable read(ZipSource& archive) {
    const XlsxPackage package(archive);
    XlsxWorkbookInfo workbook;
    if (!readOptional(package, {QStringLiteral("xl/workbook.xml")},
                      [&](XmlInput& input) { workbook = XlsxWorkbookInfo::parse(input); })) {
        workbook = {};
    }
    XlsxRelationships relationships;
    if (!readOptional(package, {QStringLiteral("xl/_rels/workbook.xml.rels")},
                      [&](XmlInput& input) { relationships.parse(input); })) {
        relationships = {};
    }
    const std::optional<XlsxSheetLocator::Located> sheetPart =
        XlsxSheetLocator::sheetToRead(package, workbook, relationships);
    if (!sheetPart) {
        throw ExcelIOError(isOpenDocumentSheet(package) ? ExcelIOError::Case::openDocumentSheet
                                                        : ExcelIOError::Case::unzipFailed);
    }

    std::optional<QStringList> shared;
    const QStringList sharedPaths{relationships.partForType(u"sharedStrings"),
                                  QStringLiteral("xl/sharedStrings.xml"),
                                  QStringLiteral("xl/SharedStrings.xml")};
    SharedStringParser sharedStrings;
    if (readOptional(package, sharedPaths, [&](XmlInput& input) { sharedStrings.parse(input); })) {
        shared = sharedStrings.items();
    }
    XlsxCellStyles styles;
    if (!readOptional(package, {relationships.partForType(u"styles"), QStringLiteral("xl/styles.xml")},
                      [&](XmlInput& input) { styles.parse(input); })) {
        styles = {};
    }

    const SheetParts parts{package, workbook, shared, styles};
    SheetTable table = readSheet(parts, *sheetPart);
    // A script that adds its sheet beside the empty one a new workbook
    // starts with leaves that empty sheet the one opened on.
    if (table.rows.isEmpty()) {
        for (const XlsxSheetLocator::Located& other :
             XlsxSheetLocator::otherSheets(package, workbook, relationships, *sheetPart)) {
            if (table = readSheet(parts, other); !table.rows.isEmpty()) {
                return table;
            }
        }
        throw ExcelIOError(ExcelIOError::Case::emptySheet);
    }
    return table;
}

} // namespace XlsxReader
