/*
 * Turns result rows into JSON text by plain byte appends. The constructor does the work that is
 * the same for all rows: it sorts the column indexes by name and builds the text before each
 * value. appendTo() then walks order_ and keys_ in step, so a row must come from a statement with
 * its columns in the order of columnNames.
 */
#include "backup/BackupJsonRow.h"

#include "storage/SQLiteRow.h"

#include <QJsonValue>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

BackupJsonRow::BackupJsonRow(const QStringList& columnNames, int depth)
{
    order_.resize(columnNames.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        return QString::compare(columnNames[a], columnNames[b], Qt::CaseSensitive) < 0;
    });
    // At depth 1 the keys stand 8 spaces in and the closing brace 4.
    const QByteArray inner(4 * (depth + 1), ' ');
    for (int index : std::as_const(order_)) {
        QByteArray key = "\n" + inner;
        appendString(key, columnNames[index]);
        key += ": ";
        keys_.append(key);
    }
    closing_ = "\n" + QByteArray(4 * depth, ' ') + "}";
}

void BackupJsonRow::appendTo(QByteArray& out, const SQLiteRow& row) const
{
    out += '{';
    for (qsizetype i = 0; i < order_.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += keys_[i];
        appendValue(out, row.jsonValue(order_[i]));
    }
    out += closing_;
}

void BackupJsonRow::appendValue(QByteArray& out, const QJsonValue& value)
{
    if (value.isString()) {
        appendString(out, value.toString());
    } else if (value.isDouble()) {
        // The smallest qint64 marks "not a whole number". A value that really is that number takes
        // the floating-point branch, which holds it exactly, as a power of two.
        constexpr qint64 notWhole = std::numeric_limits<qint64>::min();
        const qint64 whole = value.toInteger(notWhole);
        const double number = value.toDouble();
        if (whole != notWhole) {
            out += QByteArray::number(whole);
        } else if (std::isfinite(number)) {
            // The fewest digits that read back as the same double: 0.1 stays 0.1.
            out += QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        } else {
            out += "null";
        }
    } else if (value.isBool()) {
        out += value.toBool() ? "true" : "false";
    } else {
        // Null, and also arrays and objects, which are not written out here.
        out += "null";
    }
}

void BackupJsonRow::appendString(QByteArray& out, const QString& text)
{
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out += '"';
    for (const char byte : utf8) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get escaped as
        // control characters.
        const auto code = static_cast<unsigned char>(byte);
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (code < 0x20) {
                out += "\\u00";
                out += hex[code >> 4];
                out += hex[code & 0xF];
            } else {
                out += byte;
            }
        }
    }
    out += '"';
}
