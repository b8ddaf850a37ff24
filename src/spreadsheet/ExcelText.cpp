#include "spreadsheet/CsvParser.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/PlainNumber.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

std::optional<QString> decodeWith(QStringDecoder decoder, QByteArrayView bytes) {
    if (!decoder.isValid()) {
        return std::nullopt;
    }
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// A letter of any script, a comma or a tab: digits alone say nothing about
// the encoding.
bool looksLikeTable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u',' || ch == u'\t' || ch.isLetter()) {
            return true;
        }
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() &&
            QChar::isLetter(QChar::surrogateToUcs4(ch, text[i + 1]))) {
            return true;
        }
    }
    return false;
}

// The first non-empty line, lines ending at each CR or LF.
QStringView firstLine(const QString& text) {
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') {
            ++end;
        }
        if (end > start) {
            return QStringView(text).sliced(start, end - start);
        }
        start = end + 1;
    }
    return text;
}

// Excel and WPS run a cell that begins with one of these as a formula (a name
// "=cmd|' /C calc'!A0" from an imported sheet would); an apostrophe in front
// keeps it text. A plain number ("-2" points) cannot run and stays a number.
QString formulaSafe(const QString& field) {
    static const QString starters = QStringLiteral("=+-@\t\r");
    if (field.isEmpty() || !starters.contains(field.front())) {
        return field;
    }
    const QByteArray ascii = field.toUtf8();
    if (PlainNumber::parse(std::string_view(ascii.constData(), std::size_t(ascii.size())))) {
        return field;
    }
    return u'\'' + field;
}

QString quotedIfNeeded(const QString& field) {
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r')) {
        return field;
    }
    QString quoted = field;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

namespace ExcelIO {

std::optional<QString> decodeText(const QByteArray& data) {
    // A byte-order mark after the first one is part of the text.
    const QStringDecoder::Flags strict =
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
    if (data.startsWith("\xEF\xBB\xBF")) {
        return decodeWith(QStringDecoder(QStringDecoder::Utf8, strict), QByteArrayView(data).sliced(3));
    }
    // Excel and WPS save "Unicode text" as UTF-16 after its byte-order mark.
    if (data.startsWith("\xFF\xFE")) {
        return decodeWith(QStringDecoder(QStringDecoder::Utf16LE, strict), QByteArrayView(data).sliced(2));
    }
    if (data.startsWith("\xFE\xFF")) {
        return decodeWith(QStringDecoder(QStringDecoder::Utf16BE, strict), QByteArrayView(data).sliced(2));
    }
    if (auto text = decodeWith(QStringDecoder(QStringDecoder::Utf8, strict), data);
        text && looksLikeTable(*text)) {
        return text;
    }
    return decodeWith(QStringDecoder("GB18030", strict), data);
}

QChar preferredDelimiter(const QString& text) {
    const QStringView line = firstLine(text);
    return line.count(u'\t') > line.count(u',') ? QChar(u'\t') : QChar(u',');
}

SheetRows readCSV(const QByteArray& data) {
    return cellsOf(readNumberedCSV(data));
}

QList<NumberedRow> readNumberedCSV(const QByteArray& data) {
    const std::optional<QString> text = decodeText(data);
    if (!text) {
        throw ExcelIOError(ExcelIOError::Case::invalidFile);
    }
    // A spreadsheet program set to a European locale separates fields by ";":
    // read by commas, every line would be one cell.
    const QStringView line = firstLine(*text);
    if (line.count(u';') > std::max(line.count(u','), line.count(u'\t'))) {
        throw ExcelIOError(ExcelIOError::Case::semicolonDelimited);
    }
    QList<NumberedRow> rows = CsvParser(preferredDelimiter(*text)).parse(*text);
    if (rows.isEmpty()) {
        throw ExcelIOError(ExcelIOError::Case::emptySheet);
    }
    return rows;
}

QString csvLine(const QStringList& row) {
    QString line;
    for (qsizetype c = 0; c < row.size(); ++c) {
        if (c > 0) {
            line += u',';
        }
        line += quotedIfNeeded(formulaSafe(row[c]));
    }
    return line;
}

QByteArray writeCSV(const SheetRows& rows) {
    QString text;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0) {
            text += u"\r\n";
        }
        text += csvLine(rows[r]);
    }
    return csvByteOrderMark() + text.toUtf8();
}

QByteArray csvByteOrderMark() {
    return QByteArray("\xEF\xBB\xBF");
}

} // namespace ExcelIO
