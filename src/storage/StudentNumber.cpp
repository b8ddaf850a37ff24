/*
 * Reduces a typed or imported student number to its stored form.
 */
#include "storage/StudentNumber.h"

#include "storage/TextCleanup.h"

namespace StudentNumber {

QString cleaned(const QString& number)
{
    QString result = TextCleanup::compacted(number);
    // Unifying the full stops first lets one search find the earliest of either width.
    result.replace(QChar(0xFF0E), QLatin1Char('.'));
    const qsizetype stop = result.indexOf(QLatin1Char('.'));
    if (stop >= 0) {
        result.truncate(stop);
    }
    return result;
}

} // namespace StudentNumber
