/*
 * Walks the XML tokens of a shared-strings part and appends one QString per si element to items_.
 * Text gathers in a buffer that is cleared when an si starts and stored when it ends, so the t
 * runs between them join into one item. Elements outside the spreadsheet namespace are passed
 * over. Nothing clears items_, so a second parse() adds to the first.
 */
#include "spreadsheet/SharedStringParser.h"

#include "spreadsheet/PlainNumber.h"
#include "spreadsheet/XlsxNamespaces.h"
#include "spreadsheet/XlsxText.h"
#include "spreadsheet/XmlPullScanner.h"
#include "spreadsheet/ZipEntryInput.h"

#include <algorithm>

void SharedStringParser::parse(const QByteArray& xml) {
    ZipEntryInput input = ZipEntryInput::plain(xml);
    parse(input);
    // The streaming overload leaves the check of the input's end to its caller, which is this
    // method here.
    input.finish();
}

// Room for the items the table announces, within reason: the count is only
// the writer's word.
void SharedStringParser::reserveFor(const XmlPullScanner& scanner) {
    std::string scratch;
    const auto count =
        PlainNumber::parseInteger(PlainNumber::trimmed(scanner.attributeValue("uniqueCount", scratch)));
    // The cap is 1,048,576 items: a table announcing two billion reserves no more than that, and a
    // longer list still grows by appending.
    constexpr long long kMostReserved = 1 << 20;
    if (count && *count > 0) {
        items_.reserve(static_cast<qsizetype>(std::min(*count, kMostReserved)));
    }
}

void SharedStringParser::parse(XmlInput& input) {
    XmlPullScanner scanner(input, XlsxNamespaces::classify);
    std::string current;
    bool inT = false;
    int phoneticDepth = 0; // inside <rPh>: a reading aid, not part of the text
    for (;;) {
        switch (scanner.next()) {
        case XmlPullScanner::Token::startElement: {
            if (!XlsxNamespaces::isSpreadsheetMl(scanner.namespaceId())) {
                break;
            }
            const std::string_view name = scanner.localName();
            if (name == "si") {
                current.clear();
            } else if (name == "sst") {
                reserveFor(scanner);
            } else if (name == "t") {
                inT = true;
            } else if (name == "rPh") {
                ++phoneticDepth;
            }
            break;
        }
        case XmlPullScanner::Token::text:
            // Text counts only inside t and outside rPh, because a phonetic guide holds t elements
            // of its own.
            if (inT && phoneticDepth == 0) {
                scanner.appendText(current);
            }
            break;
        case XmlPullScanner::Token::endElement: {
            if (!XlsxNamespaces::isSpreadsheetMl(scanner.namespaceId())) {
                break;
            }
            const std::string_view name = scanner.localName();
            if (name == "t") {
                inT = false;
            } else if (name == "rPh") {
                --phoneticDepth;
            } else if (name == "si") {
                // An si without text still appends an empty item; cells refer to items by index,
                // so dropping one would shift those after it.
                QString item = QString::fromUtf8(current.data(), static_cast<qsizetype>(current.size()));
                // Escapes such as _x000D_ start with "_x", so texts without it skip the
                // unescaping.
                items_.append(current.find("_x") == std::string::npos ? item : XlsxText::unescape(item));
            }
            break;
        }
        case XmlPullScanner::Token::endOfDocument:
        case XmlPullScanner::Token::malformed:
            // Items completed before a malformed token stay in the list.
            return;
        }
    }
}
