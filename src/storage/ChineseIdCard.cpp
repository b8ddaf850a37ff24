/*
 * Derives a birthday and a gender from an identity card number. Both readers first pass the text
 * through one check that normalises it and verifies its last character, then pick their digits by
 * position from the result.
 */
#include "storage/ChineseIdCard.h"

#include "storage/StudentDateFormat.h"

#include <QRegularExpression>
#include <array>

namespace ChineseIdCard {

namespace {

// Trimmed, inner spaces removed, letters upper-cased; empty unless it has the
// shape of a number (17 digits, then a digit or X) whose check character fits.
QString checkedNumber(const std::optional<QString>& idCard)
{
    const QString number = idCard.value_or(QString()).trimmed().remove(QLatin1Char(' ')).toUpper();
    static const QRegularExpression shape(QStringLiteral("^[0-9]{17}[0-9X]$"));
    if (!shape.match(number).hasMatch()) {
        return {};
    }
    static constexpr std::array<int, 17> weights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    // Indexed by the weighted sum modulo 11: remainder 0 expects '1', remainder 2 expects 'X'.
    static constexpr char checkCharacters[] = "10X98765432";
    int sum = 0;
    for (int i = 0; i < 17; ++i) {
        sum += (number.at(i).unicode() - u'0') * weights[i];
    }
    if (number.at(17) != QLatin1Char(checkCharacters[sum % 11])) {
        return {};
    }
    return number;
}

} // namespace

std::optional<QString> birthday(const std::optional<QString>& idCard)
{
    const QString number = checkedNumber(idCard);
    if (number.isEmpty()) {
        return std::nullopt;
    }
    // Characters 7 to 14 hold the day, so "20100305" becomes "2010-03-05". A fitting check
    // character does not prove that such a day exists, hence the separate test of the date.
    const QString dayText = number.mid(6, 4) + u'-' + number.mid(10, 2) + u'-' + number.mid(12, 2);
    const QDate date = StudentDateFormat::parseDay(dayText);
    if (!StudentDateFormat::isBirthDay(date)) {
        return std::nullopt;
    }
    return dayText;
}

std::optional<Gender> gender(const std::optional<QString>& idCard)
{
    const QString number = checkedNumber(idCard);
    if (number.isEmpty()) {
        return std::nullopt;
    }
    const int digit = number.at(16).unicode() - u'0';
    return digit % 2 == 1 ? Gender::Male : Gender::Female;
}

} // namespace ChineseIdCard
