/*
 * Converts clock times between text, QTime and minute counts. The strict reading relies on Qt's
 * format matching, while the lenient one splits the text and checks both numbers itself, so "8:5"
 * passes only the second. Both format overloads end in the same QTime conversion.
 */
#include "storage/ClockTime.h"

#include <QStringList>

namespace {

const QString kFormat = QStringLiteral("HH:mm");

// An optional sign and ASCII digits, nothing else.
std::optional<int> plainInteger(const QString& text)
{
    int start = 0;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        start = 1;
    }
    // Rejects empty text and a lone sign, and stops at nine digits so that toInt() cannot
    // overflow.
    if (start == text.size() || text.size() - start > 9) {
        return std::nullopt;
    }
    for (int i = start; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9') {
            return std::nullopt;
        }
    }
    return text.toInt();
}

} // namespace

namespace ClockTime {

std::optional<QTime> parse(const QString& text)
{
    const QTime time = QTime::fromString(text, kFormat);
    if (!time.isValid()) {
        return std::nullopt;
    }
    return time;
}

QString format(const QTime& time)
{
    return time.toString(kFormat);
}

QString format(int minutesSinceMidnight)
{
    // The second modulo lifts a negative remainder into the day: -30 becomes 1410, shown as
    // "23:30".
    const int minutes = ((minutesSinceMidnight % 1440) + 1440) % 1440;
    return format(QTime(minutes / 60, minutes % 60));
}

bool isValid(const QString& text)
{
    return parse(text).has_value();
}

std::optional<int> minutesSinceMidnight(const QString& text)
{
    const QStringList pieces = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const std::optional<int> hour = plainInteger(pieces.at(0));
    const std::optional<int> minute = plainInteger(pieces.at(1));
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) {
        return std::nullopt;
    }
    return *hour * 60 + *minute;
}

} // namespace ClockTime
