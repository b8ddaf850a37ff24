/*
 * Finds students by exact number first, then by the number without leading zeros.
 */
#include "storage/StudentNumberIndex.h"

void StudentNumberIndex::add(const QString& number, const QString& localId)
{
    if (number.isEmpty()) {
        return;
    }
    // A repeated number replaces the earlier student here, but both ids stay in the list below.
    exact_.insert(number, localId);
    withoutZeros_[withoutLeadingZeros(number)].append(localId);
}

std::optional<QString> StudentNumberIndex::find(const QString& number) const
{
    if (number.isEmpty()) {
        return std::nullopt;
    }
    if (const auto found = exact_.constFind(number); found != exact_.cend()) {
        return *found;
    }
    const QStringList alike = withoutZeros_.value(withoutLeadingZeros(number));
    // With 007 and 07 stored for two students, 7 matches both and finds neither.
    if (alike.size() != 1) {
        return std::nullopt;
    }
    return alike.first();
}

QString StudentNumberIndex::withoutLeadingZeros(const QString& number)
{
    qsizetype zeros = 0;
    // The last character always stays, so "000" becomes "0", not an empty key.
    while (zeros + 1 < number.size() && number.at(zeros) == QLatin1Char('0')) {
        ++zeros;
    }
    return number.mid(zeros);
}
