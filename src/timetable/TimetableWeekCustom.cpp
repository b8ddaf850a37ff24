/*
 * Reads a typed list of weeks into a set and writes such a set back as sorted text. Everything
 * goes through parse, which drops duplicates and weeks outside the span, so normalize and display
 * differ only in their span and in how they report an empty result.
 */
#include "timetable/TimetableWeekCustom.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace {

// An optional sign and decimal digits; anything else, or an overflow, is 0.
qint64 leadingInteger(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

void addRange(const QString& piece, QChar dash, int span, QSet<int>& weeks)
{
    const qsizetype at = piece.indexOf(dash);
    // Only the first dash splits the piece. An open range such as "5-" leaves one side and is
    // dropped; "1-2-3" leaves "2-3" on the right, which reads as 0 and is dropped below.
    QStringList sides{piece.left(at), piece.mid(at + 1)};
    sides.removeAll(QString());
    if (sides.size() != 2) {
        return;
    }
    const qint64 a = leadingInteger(sides[0]);
    const qint64 b = leadingInteger(sides[1]);
    if (a < 1 || b < 1) {
        return;
    }
    // Bounded by the span, never by what was typed.
    const qint64 last = std::min<qint64>(std::max(a, b), span);
    // With a span of 20, "25-18" runs from 18 to 20, and "25-30" adds nothing because it starts
    // past the end.
    for (qint64 week = std::min(a, b); week <= last; ++week) {
        weeks.insert(int(week));
    }
}

std::optional<QChar> rangeDash(const QString& piece)
{
    // The kinds of dash are tried in this order, wherever they stand in the piece.
    for (const QChar dash : {QChar(u'-'), QChar(u'\u2013'), QChar(u'\u2014')}) {
        if (piece.contains(dash)) {
            return dash;
        }
    }
    return std::nullopt;
}

} // namespace

namespace TimetableWeekCustom {

int lessonSpan(int totalWeeks)
{
    return std::clamp(totalWeeks, 1, 40);
}

QSet<int> parse(const std::optional<QString>& text, int totalWeeks)
{
    const int span = lessonSpan(totalWeeks);
    QString source = text.value_or(QString());
    source.replace(QChar(u'\uFF0C'), QChar(u','));
    QSet<int> weeks;
    for (const QString& raw : source.split(QChar(u','), Qt::SkipEmptyParts)) {
        const QString piece = raw.trimmed();
        if (piece.isEmpty()) {
            continue;
        }
        if (const std::optional<QChar> dash = rangeDash(piece)) {
            addRange(piece, *dash, span, weeks);
            continue;
        }
        const qint64 week = leadingInteger(piece);
        if (week >= 1 && week <= span) {
            weeks.insert(int(week));
        }
    }
    return weeks;
}

QString joined(const QSet<int>& weeks)
{
    // A QSet has no order, so the numbers are sorted before they become text; this puts 2 ahead of
    // 10.
    QList<int> sorted(weeks.begin(), weeks.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (const int week : sorted) {
        parts.append(QString::number(week));
    }
    return parts.join(QChar(u','));
}

std::optional<QString> normalize(const std::optional<QString>& text, int totalWeeks)
{
    // Ranges are written out: "8-5,1" becomes "1,5,6,7,8".
    const QSet<int> weeks = parse(text, totalWeeks);
    if (weeks.isEmpty()) {
        return std::nullopt;
    }
    return joined(weeks);
}

QString display(const std::optional<QString>& text)
{
    return joined(parse(text, 30));
}

} // namespace TimetableWeekCustom
