#include "spreadsheet/WorksheetParser.h"

#include "spreadsheet/CellReference.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/XlsxText.h"

#include <QXmlStreamReader>
#include <algorithm>

namespace {

bool isDecimalInteger(const QString& text) {
    const qsizetype start = (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
    if (start == text.size()) {
        return false;
    }
    return std::all_of(text.begin() + start, text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

bool isEmptyRow(const QStringList& row) {
    return std::all_of(row.begin(), row.end(), [](const QString& cell) { return cell.isEmpty(); });
}

bool isValueElement(QStringView name) {
    return name == u"v" || name == u"t";
}

} // namespace

std::optional<int> WorksheetParser::columnIndex(QStringView reference) {
    return CellReference::columnIndex(reference);
}

QList<NumberedRow> WorksheetParser::parse(const QByteArray& xml, const std::optional<QStringList>& shared) {
    shared_ = &shared;
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QStringView name = reader.qualifiedName();
            if (name == u"row") {
                startRow(reader.attributes());
            } else if (name == u"c") {
                startCell(reader.attributes());
            } else if (name == u"rPh") {
                ++phoneticDepth_;
            } else if (isValueElement(name) && phoneticDepth_ == 0) {
                inValue_ = true;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (inValue_) {
                currentText_ += reader.text();
            }
            break;
        case QXmlStreamReader::EndElement: {
            const QStringView name = reader.qualifiedName();
            if (isValueElement(name)) {
                inValue_ = false;
            } else if (name == u"rPh") {
                --phoneticDepth_;
            } else if (name == u"c") {
                endCell();
            } else if (name == u"row") {
                endRow();
            }
            break;
        }
        default:
            break;
        }
    }
    return std::move(rows_);
}

// A row without a usable number follows the one before it, as in the
// spreadsheet program.
void WorksheetParser::startRow(const QXmlStreamAttributes& attributes) {
    currentRow_.clear();
    bool ok = false;
    const int number = attributes.value(QLatin1String("r")).toInt(&ok);
    currentRowNumber_ =
        ok && number >= 1 && number <= CellReference::kLastRow + 1 ? number : currentRowNumber_ + 1;
}

void WorksheetParser::endRow() {
    if (!isEmptyRow(currentRow_)) {
        rows_.append(NumberedRow{currentRowNumber_, currentRow_});
    }
}

void WorksheetParser::startCell(const QXmlStreamAttributes& attributes) {
    currentType_ = attributes.value(QLatin1String("t")).toString();
    currentText_.clear();
    currentCol_ = currentRow_.size();
    const QStringView reference = attributes.value(QLatin1String("r"));
    if (!reference.isEmpty()) {
        // A reference that names no column of the format reads as a cell
        // without one: it takes the next place.
        if (const auto column = columnIndex(reference)) {
            currentCol_ = *column;
            padRow(currentCol_);
        }
    }
}

void WorksheetParser::endCell() {
    if (currentCol_ > CellReference::kLastColumn) {
        return;
    }
    const QString text = decodeCell();
    padRow(currentCol_);
    if (currentCol_ == currentRow_.size()) {
        ++cellCount_;
        currentRow_.append(text);
    } else {
        currentRow_[currentCol_] = text;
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

QString WorksheetParser::decodeCell() const {
    const QString trimmed = currentText_.trimmed();
    if (currentType_ == u"s") {
        if (!shared_->has_value()) {
            throw ExcelIOError(ExcelIOError::Case::unzipFailed);
        }
        const QStringList& items = **shared_;
        bool ok = false;
        const qlonglong index = trimmed.toLongLong(&ok);
        if (isDecimalInteger(trimmed) && ok && index >= 0 && index < items.size()) {
            return items[index];
        }
        return ExcelIO::formatExcelNumber(trimmed);
    }
    if (currentType_ == u"b") {
        return trimmed == u"1" ? QStringLiteral("是") : QStringLiteral("否");
    }
    if (currentType_ == u"inlineStr") {
        return XlsxText::unescape(trimmed);
    }
    if (currentType_ == u"str") {
        return trimmed;
    }
    return ExcelIO::formatExcelNumber(currentText_);
}
