/*
 * Turns text into a LIKE pattern that matches it anywhere.
 */
#include "storage/SQLiteLike.h"

namespace SQLiteLike {

QString containsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        // The escape sign itself is escaped too; 5%_a becomes %5\%\_a%.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) {
            escaped.append(QLatin1Char('\\'));
        }
        escaped.append(c);
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace SQLiteLike
