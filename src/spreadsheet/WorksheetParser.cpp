#include "spreadsheet/WorksheetParser.h"

#include "spreadsheet/CellReference.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/PlainNumber.h"
#include "spreadsheet/SheetLimits.h"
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

// The elements of a sheet the reader acts on, told apart by their first
// letter and length.
enum class SheetElement { other, row, cell, value, formula, phonetic, merge };

SheetElement sheetElement(std::string_view name) {
    switch (name.size()) {
    case 1:
        return name[0] == 'c'                     ? SheetElement::cell
               : name[0] == 'v' || name[0] == 't' ? SheetElement::value
               : name[0] == 'f'                   ? SheetElement::formula
                                                  : SheetElement::other;
    case 3:
        return name == "row"   ? SheetElement::row
               : name == "rPh" ? SheetElement::phonetic
                               : SheetElement::other;
    case 9:
        return name == "mergeCell" ? SheetElement::merge : SheetElement::other;
    default:
        return SheetElement::other;
    }
}

// Text as a QString trimmed as QString::trimmed() trims; the bytes tell
// whether there can be anything to trim.
QString trimmedText(std::string_view bytes) {
    auto mayBeSpace = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte >= 0x80;
    };
    QString text = fromUtf8(bytes);
    if (!bytes.empty() && (mayBeSpace(bytes.front()) || mayBeSpace(bytes.back()))) {
        return std::move(text).trimmed();
    }
    return text;
}

} // namespace

std::optional<int> WorksheetParser::columnIndex(QStringView reference) {
    return CellReference::columnIndex(reference);
}

QList<std::pair<int, int>> WorksheetParser::takeFormulasWithoutResult()
{
    return std::move(formulasWithoutResult_);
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
            switch (sheetElement(scanner.localName())) {
            case SheetElement::cell:
                startCell(scanner);
                break;
            case SheetElement::value:
                inValue_ = inValue_ || phoneticDepth_ == 0;
                cellHasValue_ = true;
                break;
            case SheetElement::formula:
                cellHasFormula_ = true;
                break;
            case SheetElement::row:
                startRow(scanner);
                break;
            case SheetElement::phonetic:
                ++phoneticDepth_;
                break;
            case SheetElement::merge:
                merges_.add(scanner.attributeValue("ref", scratch_));
                break;
            case SheetElement::other:
                break;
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
            switch (sheetElement(scanner.localName())) {
            case SheetElement::value:
                inValue_ = false;
                break;
            case SheetElement::cell:
                endCell();
                break;
            case SheetElement::row:
                endRow();
                break;
            case SheetElement::phonetic:
                --phoneticDepth_;
                break;
            case SheetElement::formula:
            case SheetElement::merge:
            case SheetElement::other:
                break;
            }
            break;
        }
        case XmlPullScanner::Token::endOfDocument:
        case XmlPullScanner::Token::malformed:
            merges_.fillDown(rows_, cellCount_, maxCells_);
            std::sort(formulasWithoutResult_.begin(), formulasWithoutResult_.end());
            return std::move(rows_);
        }
    }
}

// A row without a usable number follows the one before it, as in the
// spreadsheet program.
void WorksheetParser::startRow(const XmlPullScanner& scanner) {
    currentRow_.clear();
    if (lastRowLength_ > 0) {
        currentRow_.reserve(lastRowLength_);
    }
    const auto number =
        PlainNumber::parseInteger(PlainNumber::trimmed(scanner.attributeValue("r", scratch_)));
    currentRowNumber_ = number && *number >= 1 && *number <= CellReference::kLastRow + 1
                            ? static_cast<int>(*number)
                            : currentRowNumber_ + 1;
}

void WorksheetParser::endRow() {
    lastRowLength_ = currentRow_.size();
    // A row of formulas without their results reads empty but is no blank
    // row: it stays, so that an import can name it.
    const bool lacksResults =
        !formulasWithoutResult_.isEmpty() && formulasWithoutResult_.last().first == currentRowNumber_;
    if (!isEmptyRow(currentRow_) || lacksResults) {
        SheetLimits::checkAnotherRow(rows_.size());
        rows_.append(NumberedRow{currentRowNumber_, std::move(currentRow_)});
    }
    currentRow_.clear();
}

void WorksheetParser::startCell(const XmlPullScanner& scanner) {
    currentType_ = CellType::number;
    cellHasFormula_ = false;
    cellHasValue_ = false;
    currentStyle_ = 0;
    currentText_.clear();
    currentCol_ = currentRow_.size();
    for (const XmlPullScanner::Attribute& attribute : scanner.attributes()) {
        if (!attribute.prefix.empty() || attribute.localName.size() != 1) {
            continue;
        }
        const std::string_view value = XmlPullScanner::resolvedValue(attribute, scratch_);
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
    // A script may write a number formula with an empty value: no result
    // either. An empty text result is a result.
    const bool emptyNumber = currentText_.empty() && currentType_ != CellType::formulaString;
    if (cellHasFormula_ && (!cellHasValue_ || emptyNumber || resultsStale_)) {
        formulasWithoutResult_.append({currentRowNumber_, static_cast<int>(currentCol_)});
        // A placeholder is no value: the cell reads empty, as one without any.
        currentText_.clear();
        currentType_ = CellType::number;
    }
    QString text = decodeCell();
    if (!text.isEmpty()) {
        SheetLimits::checkFilledColumn(currentCol_);
    }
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

// Shared strings are shared already; every other kind of cell goes through
// the cache, keyed by its type and style as well as its bytes.
QString WorksheetParser::decodeCell() {
    if (currentType_ == CellType::shared) {
        return sharedText();
    }
    const std::uint64_t kind =
        (static_cast<std::uint64_t>(currentStyle_) << 8) | static_cast<std::uint8_t>(currentType_);
    return cache_.text(currentText_, currentCol_, kind, [this] { return decodeUncached(); });
}

// The common form of a shared-string cell, an index of plain digits, taken
// straight; anything else goes the long way.
QString WorksheetParser::sharedText() {
    const std::string_view digits = currentText_;
    if (!shared_->has_value() || digits.empty() || digits.size() > 9) {
        return decodeUncached();
    }
    qsizetype index = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return decodeUncached();
        }
        index = index * 10 + (c - '0');
    }
    const QStringList& items = **shared_;
    return index < items.size() ? items[index] : decodeUncached();
}

QString WorksheetParser::decodeUncached() {
    if (currentType_ == CellType::shared && !shared_->has_value()) {
        throw ExcelIOError(ExcelIOError::Case::unzipFailed);
    }
    if (currentType_ == CellType::inlineString) {
        QString text = trimmedText(currentText_);
        return currentText_.find("_x") == std::string::npos ? text : XlsxText::unescape(text);
    }
    if (currentType_ == CellType::formulaString) {
        return trimmedText(currentText_);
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
