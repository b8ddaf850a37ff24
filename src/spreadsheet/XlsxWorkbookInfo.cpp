/*
 * Reads the date system, the recalculation flag, the active tab and the ordered sheet list from
 * the workbook part in a single pass. Elements are matched by name wherever they stand, and
 * malformed XML simply ends the scan, returning what was found so far.
 */
#include "spreadsheet/XlsxWorkbookInfo.h"

#include "spreadsheet/PlainNumber.h"
#include "spreadsheet/XlsxNamespaces.h"
#include "spreadsheet/XmlPullScanner.h"

#include <climits>

namespace {

// The sheet's r:id, whatever prefix the writer chose for the relationships
// namespace.
QString relationshipId(const XmlPullScanner& scanner) {
    std::string value;
    for (const XmlPullScanner::Attribute& attribute : scanner.attributes()) {
        // Any prefix is accepted because the namespace itself is not compared. An id without a
        // prefix is a different attribute, and "xmlns:id" would be a namespace declaration.
        if (attribute.localName == "id" && !attribute.prefix.empty() && attribute.prefix != "xmlns") {
            XmlPullScanner::appendValue(value, attribute.rawValue);
            return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        }
    }
    return {};
}

// XML booleans have two spellings for true; other text, an empty value included, counts as false.
bool isTrue(std::string_view value) {
    const std::string_view flag = PlainNumber::trimmed(value);
    return flag == "1" || flag == "true";
}

} // namespace

XlsxWorkbookInfo XlsxWorkbookInfo::parse(XmlInput& input) {
    XlsxWorkbookInfo info;
    XmlPullScanner scanner(input, XlsxNamespaces::classify);
    std::string scratch;
    bool seenView = false;
    for (;;) {
        const XmlPullScanner::Token token = scanner.next();
        if (token == XmlPullScanner::Token::endOfDocument || token == XmlPullScanner::Token::malformed) {
            return info;
        }
        if (token != XmlPullScanner::Token::startElement ||
            !XlsxNamespaces::isSpreadsheetMl(scanner.namespaceId())) {
            continue;
        }
        if (scanner.localName() == "workbookPr") {
            info.date1904 = isTrue(scanner.attributeValue("date1904", scratch));
        } else if (scanner.localName() == "calcPr") {
            info.resultsStale = isTrue(scanner.attributeValue("fullCalcOnLoad", scratch));
        } else if (scanner.localName() == "workbookView" && !seenView) {
            // The first window is the one a spreadsheet program opens.
            const auto tab = PlainNumber::parseInteger(PlainNumber::trimmed(scanner.attributeValue("activeTab", scratch)));
            // The range is checked before narrowing to int. A tab that is missing, negative or
            // above INT_MAX becomes 0, the first sheet.
            info.activeTab = tab && *tab >= 0 && *tab <= INT_MAX ? static_cast<int>(*tab) : 0;
            seenView = true;
        } else if (scanner.localName() == "sheet") {
            const std::string_view name = scanner.attributeValue("name", scratch);
            // relationshipId() fills a buffer of its own, so scratch is left alone while the sheet
            // is put together.
            Sheet sheet{QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), relationshipId(scanner)};
            info.sheets.append(std::move(sheet));
        }
    }
}
