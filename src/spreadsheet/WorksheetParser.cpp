#include "spreadsheet/WorksheetParser.h"

#include "spreadsheet/CellReference.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/PlainNumber.h"
#include "spreadsheet/XlsxCellStyles.h"
#include "spreadsheet/XlsxNamespaces.h"
#include "spreadsheet/XlsxText.h"
#include "spreadsheet/XmlPullScanner.h"
#include "spreadsheet/ZipEntryInput.h"

#include <algorithm>

namespace {

bool isEmptyRow(const QStringList& row) {
    return std::all_of(row.begin(), row.end(), [](const QString& cell) { return cell.isEmpty(); });
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x80; });
}

QString fromUtf8(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The column of a reference as CellReference reads it, without building a
// QString for the plain A1 form.
std::optional<int> columnOf(std::string_view reference) {
    int number = 0;
    for (char c : reference) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c >= 'A' && c <= 'Z') {
            number = number * 26 + (c - 'A' + 1);
            if (number > CellReference::kLastColumn + 1) {
                return std::nullopt;
            }
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            return CellReference::columnIndex(fromUtf8(reference));
        } else {
            break;
        }
    }
    return number > 0 ? number - 1 : 0;
}

bool isValueElement(std::string_view name) {
    return name == "v" || name == "t";
}

} // namespace

std::optional<int> WorksheetParser::columnIndex(QStringView reference) {
    return CellReference::columnIndex(reference);
}

QList<NumberedRow> WorksheetParser::parse(const QByteArray& xml, const std::optional<QStringList>& shared) {
    ZipEntryInput input = ZipEntryInput::plain(xml);
    const XlsxCellStyles plain;
    QList<NumberedRow> rows = parse(input, shared, plain, false);
    input.finish();
    return rows;
}

QList<NumberedRow> WorksheetParser::parse(XmlInput& input, const std::optional<QStringList>& shared,
                                          const XlsxCellStyles& styles, bool date1904) {
    shared_ = &shared;
    styles_ = &styles;
    date1904_ = date1904;
    XmlPullScanner scanner(input, XlsxNamespaces::classify);
    for (;;) {
        switch (scanner.next()) {
        case XmlPullScanner::Token::startElement: {
            if (!XlsxNamespaces::isSpreadsheetMl(scanner.namespaceId())) {
                break;
            }
            const std::string_view name = scanner.localName();
            if (name == "c") {
                startCell(scanner);
            } else if (isValueElement(name)) {
                inValue_ = inValue_ || phoneticDepth_ == 0;
            } else if (name == "row") {
                startRow(scanner);
            } else if (name == "rPh") {
                ++phoneticDepth_;
            }
            break;
        }
        case XmlPullScanner::Token::text:
            if (inValue_) {
                scanner.appendText(currentText_);
            }
            break;
        case XmlPullScanner::Token::endElement: {
            if (!XlsxNamespaces::isSpreadsheetMl(scanner.namespaceId())) {
                break;
            }
            const std::string_view name = scanner.localName();
            if (isValueElement(name)) {
                inValue_ = false;
            } else if (name == "c") {
                endCell();
            } else if (name == "row") {
                endRow();
            } else if (name == "rPh") {
                --phoneticDepth_;
            }
            break;
        }
        case XmlPullScanner::Token::endOfDocument:
        case XmlPullScanner::Token::malformed:
            return std::move(rows_);
        }
    }
}

// A row without a usable number follows the one before it, as in the
// spreadsheet program.
void WorksheetParser::startRow(const XmlPullScanner& scanner) {
    const qsizetype previousLength = currentRow_.size();
    currentRow_.clear();
    currentRow_.reserve(previousLength);
    const auto number =
        PlainNumber::parseInteger(PlainNumber::trimmed(scanner.attributeValue("r", scratch_)));
    currentRowNumber_ = number && *number >= 1 && *number <= CellReference::kLastRow + 1
                            ? static_cast<int>(*number)
                            : currentRowNumber_ + 1;
}

void WorksheetParser::endRow() {
    if (!isEmptyRow(currentRow_)) {
        rows_.append(NumberedRow{currentRowNumber_, std::move(currentRow_)});
    }
    currentRow_.clear();
}

void WorksheetParser::startCell(const XmlPullScanner& scanner) {
    currentType_ = CellType::number;
    currentStyle_ = 0;
    currentText_.clear();
    currentCol_ = currentRow_.size();
    for (const XmlPullScanner::Attribute& attribute : scanner.attributes()) {
        if (!attribute.prefix.empty() || attribute.localName.size() != 1) {
            continue;
        }
        const std::string_view value = XmlPullScanner::resolvedValue(attribute.rawValue, scratch_);
        switch (attribute.localName[0]) {
        case 't':
            currentType_ = value == "s"           ? CellType::shared
                           : value == "b"         ? CellType::boolean
                           : value == "inlineStr" ? CellType::inlineString
                           : value == "str"       ? CellType::formulaString
                                                  : CellType::number;
            break;
        case 'r':
            // A reference that names no column of the format reads as a cell
            // without one: it takes the next place.
            if (!value.empty()) {
                if (const auto column = columnOf(value)) {
                    currentCol_ = *column;
                    padRow(currentCol_);
                }
            }
            break;
        case 's':
            currentStyle_ = PlainNumber::parseInteger(PlainNumber::trimmed(value)).value_or(0);
            break;
        default:
            break;
        }
    }
}

void WorksheetParser::endCell() {
    if (currentCol_ > CellReference::kLastColumn) {
        return;
    }
    QString text = decodeCell();
    padRow(currentCol_);
    if (currentCol_ == currentRow_.size()) {
        ++cellCount_;
        currentRow_.append(std::move(text));
    } else {
        currentRow_[currentCol_] = std::move(text);
    }
}

void WorksheetParser::padRow(qsizetype length) {
    const qsizetype missing = length - currentRow_.size();
    if (missing <= 0) {
        return;
    }
    cellCount_ += missing;
    if (cellCount_ > maxCells_) {
        throw ExcelIOError(ExcelIOError::Case::invalidFile);
    }
    currentRow_.resize(length);
}

QString WorksheetParser::decodeCell() {
    if (currentType_ == CellType::shared && !shared_->has_value()) {
        throw ExcelIOError(ExcelIOError::Case::unzipFailed);
    }
    if (currentType_ == CellType::inlineString) {
        return XlsxText::unescape(fromUtf8(currentText_).trimmed());
    }
    if (currentType_ == CellType::formulaString) {
        return fromUtf8(currentText_).trimmed();
    }
    // Numbers, indexes and flags are ASCII once trimmed; other characters
    // only count as white space the way QString::trimmed() sees it.
    std::string_view text = PlainNumber::trimmed(currentText_);
    if (!isAscii(text)) {
        const QString trimmed = fromUtf8(currentText_).trimmed();
        if (!isAscii(trimmed)) {
            return currentType_ == CellType::boolean ? QStringLiteral("否") : trimmed;
        }
        scratch_ = trimmed.toStdString();
        text = scratch_;
    }
    if (currentType_ == CellType::boolean) {
        return text == "1" ? QStringLiteral("是") : QStringLiteral("否");
    }
    if (currentType_ == CellType::shared) {
        const QStringList& items = **shared_;
        const auto index = PlainNumber::parseInteger(text);
        if (index && *index >= 0 && *index < items.size()) {
            return items[*index];
        }
        return PlainNumber::shown(text);
    }
    return numberText(text);
}

QString WorksheetParser::numberText(std::string_view text) const {
    const CellNumberFormat& format = styles_->numberFormat(currentStyle_);
    if (format.kind != CellNumberFormat::Kind::general) {
        if (const auto value = PlainNumber::parse(text)) {
            if (auto shown = format.show(*value, date1904_)) {
                return *std::move(shown);
            }
        }
    }
    return PlainNumber::shown(text);
}
