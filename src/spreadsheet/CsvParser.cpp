#include "spreadsheet/CsvParser.h"

#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/SheetLimits.h"

#include <algorithm>

namespace {

// School systems write ="2024030101" so that Excel keeps a number as text;
// Excel and WPS read such a field as the text between the quotes. Anything
// else after the "=" (a formula joining texts) stays as it is.
QString withoutTextGuard(const QString& field) {
    if (field.size() < 3 || !field.startsWith(u"=\"") || !field.endsWith(u'"')) {
        return field;
    }
    const QStringView inside = QStringView(field).sliced(2, field.size() - 3);
    QString text;
    text.reserve(inside.size());
    for (qsizetype i = 0; i < inside.size(); ++i) {
        if (inside[i] == u'"') {
            if (i + 1 == inside.size() || inside[i + 1] != u'"') {
                return field;
            }
            ++i;
        }
        text += inside[i];
    }
    return text.trimmed();
}

// The apostrophe a teacher types before a student number, a phone or an ID
// number so that the spreadsheet keeps it as text is no part of it; school
// systems write it into their CSV files too.
QString withoutTextMark(const QString& field) {
    if (field.size() < 2 || field.front() != u'\'') {
        return field;
    }
    const QStringView digits = QStringView(field).sliced(1);
    const qsizetype checked =
        digits.back() == u'X' || digits.back() == u'x' ? digits.size() - 1 : digits.size();
    for (qsizetype i = 0; i < checked; ++i) {
        if (digits[i] < u'0' || digits[i] > u'9') {
            return field;
        }
    }
    return checked > 0 ? digits.toString() : field;
}

} // namespace

CsvParser::CsvParser(QChar delimiter)
    : delimiter_(delimiter) {}

QList<NumberedRow> CsvParser::parse(const QString& text) {
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text[i];
        const QChar next = i + 1 < size ? text[i + 1] : QChar();
        if (!inQuotes_) {
            handlePlain(ch, next, i);
        } else if (ch != u'"') {
            field_ += ch;
        } else if (next == u'"') {
            field_ += u'"';
            ++i;
        } else {
            inQuotes_ = false;
        }
    }
    if (inQuotes_) {
        throw ExcelIOError(ExcelIOError::Case::invalidFile);
    }
    endRow();
    return std::move(rows_);
}

void CsvParser::handlePlain(QChar ch, QChar next, qsizetype& i) {
    if (ch == delimiter_) {
        endField();
    } else if (ch == u'\r' || ch == u'\n') {
        if (ch == u'\r' && next == u'\n') {
            ++i;
        }
        endRow();
    } else if (ch == u'"' && !fieldStarted_) {
        // Only a quote that opens a field quotes it; one in the middle of
        // plain text is an ordinary character.
        inQuotes_ = true;
        fieldStarted_ = true;
    } else {
        field_ += ch;
        fieldStarted_ = fieldStarted_ || !ch.isSpace();
    }
}

void CsvParser::endField() {
    row_.append(withoutTextMark(withoutTextGuard(field_.trimmed())));
    field_.clear();
    fieldStarted_ = false;
}

void CsvParser::endRow() {
    endField();
    const auto lastFilled =
        std::find_if(row_.rbegin(), row_.rend(), [](const QString& cell) { return !cell.isEmpty(); });
    if (lastFilled != row_.rend()) {
        SheetLimits::checkFilledColumn(row_.rend() - lastFilled - 1);
        SheetLimits::checkAnotherRow(rows_.size());
        rows_.append(NumberedRow{recordNumber_, row_});
    }
    ++recordNumber_;
    row_.clear();
}
