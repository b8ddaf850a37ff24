/*
 * Turns a workbook archive into one table or a list of them. Both entry points index the package,
 * then load what the sheets share in a fixed order: workbook and relationships first, since they
 * locate the sheet, shared strings and styles, and only then the sheets themselves. A shared part
 * that is missing or damaged is replaced by an empty default, whereas an error in a sheet ends the
 * whole call.
 */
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
    // Only the first path the package contains is tried. If that part turns out damaged, the later
    // paths are not used as a substitute.
    for (const QString& path : paths) {
        if (path.isEmpty() || !package.contains(path)) {
            continue;
        }
        // Opening stays outside the try so that tooLarge reaches the caller instead of counting as
        // a damaged part.
        ZipEntryInput input = package.open(path);
        try {
            read(input);
            // An ExcelIOError from finish() also makes the read fail, although the callback has
            // already stored its result. Callers therefore reset their target on false.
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
        // Reading stops once the text is longer than the 46 bytes expected, so a large entry is
        // not collected whole. Trimming then lets a trailing line break pass.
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
    // These are references, so the package and the opened book must outlive this struct.
    const XlsxPackage& package;
    const XlsxWorkbookInfo& workbook;
    const std::optional<QStringList>& shared;
    const XlsxCellStyles& styles;
};

SheetTable readSheet(const SheetParts& parts, const XlsxSheetLocator::Located& located) {
    ZipEntryInput sheet = parts.package.open(located.path);
    WorksheetParser parser;
    // The flag has to be set before parse() runs, and the formulas without a result can be taken
    // only after it.
    parser.setResultsStale(parts.workbook.resultsStale);
    SheetTable table{located.name, parser.parse(sheet, parts.shared, parts.styles, parts.workbook.date1904)};
    sheet.finish();
    table.formulasWithoutResult = parser.takeFormulasWithoutResult();
    return table;
}

} // namespace

namespace XlsxReader {

namespace {

// The parts of a workbook that every sheet is read with, and the sheet to read.
struct OpenedBook {
    XlsxWorkbookInfo workbook;
    XlsxRelationships relationships;
    std::optional<QStringList> shared;
    XlsxCellStyles styles;
    XlsxSheetLocator::Located first;
};

OpenedBook open(const XlsxPackage& package)
{
    OpenedBook book;
    if (!readOptional(package, {QStringLiteral("xl/workbook.xml")},
                      [&](XmlInput& input) { book.workbook = XlsxWorkbookInfo::parse(input); })) {
        book.workbook = {};
    }
    if (!readOptional(package, {QStringLiteral("xl/_rels/workbook.xml.rels")},
                      [&](XmlInput& input) { book.relationships.parse(input); })) {
        // Relationships are appended one by one during parsing, so a failed read can leave some
        // behind. They are dropped here.
        book.relationships = {};
    }
    const std::optional<XlsxSheetLocator::Located> sheetPart =
        XlsxSheetLocator::sheetToRead(package, book.workbook, book.relationships);
    if (!sheetPart) {
        // The mimetype entry is looked at only once no worksheet was found, to report an
        // OpenDocument file by its own error.
        throw ExcelIOError(isOpenDocumentSheet(package) ? ExcelIOError::Case::openDocumentSheet
                                                        : ExcelIOError::Case::unzipFailed);
    }
    book.first = *sheetPart;
    // The path named by the relationships goes first, then the usual names. An empty path, meaning
    // no such relationship, is skipped by readOptional().
    const QStringList sharedPaths{book.relationships.partForType(u"sharedStrings"),
                                  QStringLiteral("xl/sharedStrings.xml"),
                                  QStringLiteral("xl/SharedStrings.xml")};
    SharedStringParser sharedStrings;
    if (readOptional(package, sharedPaths, [&](XmlInput& input) { sharedStrings.parse(input); })) {
        // Without a readable part this stays unset, which lets the worksheet parser tell missing
        // strings from an empty list.
        book.shared = sharedStrings.items();
    }
    if (!readOptional(package, {book.relationships.partForType(u"styles"), QStringLiteral("xl/styles.xml")},
                      [&](XmlInput& input) { book.styles.parse(input); })) {
        book.styles = {};
    }
    return book;
}

} // namespace

SheetTable read(ZipSource& archive)
{
    const XlsxPackage package(archive);
    const OpenedBook book = open(package);
    const SheetParts parts{package, book.workbook, book.shared, book.styles};
    SheetTable table = readSheet(parts, book.first);
    // A script that adds its sheet beside the empty one a new workbook
    // starts with leaves that empty sheet the one opened on.
    if (table.rows.isEmpty()) {
        for (const XlsxSheetLocator::Located& other :
             XlsxSheetLocator::otherSheets(package, book.workbook, book.relationships, book.first)) {
            // The assignment overwrites the empty table, and the first sheet with rows ends the
            // search.
            if (table = readSheet(parts, other); !table.rows.isEmpty()) {
                return table;
            }
        }
        throw ExcelIOError(ExcelIOError::Case::emptySheet);
    }
    return table;
}

QList<SheetTable> readAll(ZipSource& archive)
{
    const XlsxPackage package(archive);
    const OpenedBook book = open(package);
    const SheetParts parts{package, book.workbook, book.shared, book.styles};
    QList<SheetTable> tables;
    // The opened sheet is put in front, and otherSheets() leaves out its path, so it is not read
    // twice.
    for (const XlsxSheetLocator::Located& sheet :
         QList<XlsxSheetLocator::Located>{book.first} +
             XlsxSheetLocator::otherSheets(package, book.workbook, book.relationships, book.first)) {
        if (SheetTable table = readSheet(parts, sheet); !table.rows.isEmpty()) {
            tables.append(std::move(table));
        }
    }
    if (tables.isEmpty()) {
        throw ExcelIOError(ExcelIOError::Case::emptySheet);
    }
    return tables;
}

} // namespace XlsxReader
