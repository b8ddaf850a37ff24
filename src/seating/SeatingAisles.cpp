/*
 * Converts aisle numbers to and from comma-separated text. Writing sorts a copy, so {5, 1, 3}
 * becomes "1,3,5"; reading trims each piece, parses it strictly and drops what does not parse.
 * Absent text reads as an empty list.
 */
#include "seating/SeatingAisles.h"

#include <QStringList>
#include <algorithm>

namespace {

// Spaces and tabs but not line breaks: a line break inside a piece spoils it.
QStringView trimmedSpaces(QStringView piece)
{
    auto isSpace = [](QChar c) {
        return c == u'\t' || c.category() == QChar::Separator_Space;
    };
    while (!piece.isEmpty() && isSpace(piece.front())) {
        piece = piece.mid(1);
    }
    while (!piece.isEmpty() && isSpace(piece.back())) {
        piece.chop(1);
    }
    return piece;
}

// Accepts one optional sign followed by ASCII digits only, so "+", "+-3" and "1 2" give none. A
// value beyond 64 bits passes the digit check but fails the conversion, which also gives none.
std::optional<qint64> decimal(QStringView piece)
{
    QStringView digits = piece;
    if (digits.startsWith(u'+') || digits.startsWith(u'-')) {
        digits = digits.mid(1);
    }
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = piece.startsWith(u'+') ? digits.toLongLong(&ok) : piece.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

namespace SeatingAisles {

QString encode(const QList<qint64>& aisles)
{
    QList<qint64> sorted = aisles;
    std::sort(sorted.begin(), sorted.end());
    QStringList pieces;
    for (qint64 value : sorted) {
        pieces.append(QString::number(value));
    }
    return pieces.join(u',');
}

QList<qint64> decode(const std::optional<QString>& text)
{
    QList<qint64> aisles;
    if (!text) {
        return aisles;
    }
    // Reading keeps the text's order and does not sort: " 5 ,x,,+3" gives 5, 3.
    for (QStringView piece : QStringView(*text).split(u',', Qt::SkipEmptyParts)) {
        if (const auto value = decimal(trimmedSpaces(piece))) {
            aisles.append(*value);
        }
    }
    return aisles;
}

} // namespace SeatingAisles
