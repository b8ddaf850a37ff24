/*
 * Turns a styles part into a list of number formats indexed by style number. One pass over the XML
 * gathers the custom formats by id and, apart from them, the format id of each cell style. The two
 * are joined only after the scan, so neither has to precede the other in the part. Lookups are
 * then a bounds-checked index, and a new parse replaces the earlier list.
 */
#include "spreadsheet/XlsxCellStyles.h"

#include "spreadsheet/PlainNumber.h"
#include "spreadsheet/XlsxNamespaces.h"
#include "spreadsheet/XmlPullScanner.h"

#include <QHash>
#include <QString>

namespace {

// An id that yields no integer counts as 0, so its style still takes a slot in the list.
long long formatId(const XmlPullScanner& scanner, std::string& scratch) {
    return PlainNumber::parseInteger(PlainNumber::trimmed(scanner.attributeValue("numFmtId", scratch)))
        .value_or(0);
}

} // namespace

void XlsxCellStyles::parse(XmlInput& input) {
    XmlPullScanner scanner(input, XlsxNamespaces::classify);
    std::string scratch;
    QHash<long long, CellNumberFormat> custom;
    std::vector<long long> styleFormats;
    int cellXfsDepth = 0;
    for (bool reading = true; reading;) {
        switch (scanner.next()) {
        case XmlPullScanner::Token::startElement: {
            if (!XlsxNamespaces::isSpreadsheetMl(scanner.namespaceId())) {
                break;
            }
            const std::string_view name = scanner.localName();
            if (name == "numFmt") {
                const long long id = formatId(scanner, scratch);
                const std::string_view code = scanner.attributeValue("formatCode", scratch);
                custom.insert(id, CellNumberFormat::fromCode(
                                      QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()))));
            } else if (name == "cellXfs") {
                ++cellXfsDepth;
            } else if (name == "xf" && cellXfsDepth > 0) {
                // The position in this list is the style number. An xf outside cellXfs, such as
                // one in cellStyleXfs, would shift each style after it.
                styleFormats.push_back(formatId(scanner, scratch));
            }
            break;
        }
        case XmlPullScanner::Token::endElement:
            if (scanner.localName() == "cellXfs" && XlsxNamespaces::isSpreadsheetMl(scanner.namespaceId())) {
                --cellXfsDepth;
            }
            break;
        case XmlPullScanner::Token::text:
            break;
        case XmlPullScanner::Token::endOfDocument:
        case XmlPullScanner::Token::malformed:
            reading = false;
            break;
        }
    }
    formats_.clear();
    formats_.reserve(styleFormats.size());
    for (const long long id : styleFormats) {
        // The range is checked before the id is narrowed to int. A custom format wins over a
        // built-in one with the same id, and an id of 1000 or more without a custom format gets
        // the default one.
        const bool builtIn = id >= 0 && id < 1000;
        formats_.push_back(
            custom.value(id, builtIn ? CellNumberFormat::builtIn(static_cast<int>(id)) : CellNumberFormat()));
    }
}

const CellNumberFormat& XlsxCellStyles::numberFormat(long long style) const {
    static const CellNumberFormat plain;
    return style >= 0 && style < static_cast<long long>(formats_.size()) ? formats_[std::size_t(style)]
                                                                         : plain;
}
