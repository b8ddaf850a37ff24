/*
 * Turns typed or Chinese numerals into integers. Input goes first to the typed-integer reader and
 * only then to the Chinese one, which splits the text around 十 and looks up each side as a single
 * digit. Text that fits neither form gives nothing, not zero.
 */
#include "storage/ChineseNumber.h"

#include "storage/TextCleanup.h"

namespace {

std::optional<int> digitValue(QChar character)
{
    static const QString zeros = QStringLiteral("零〇");
    static const QString digits = QStringLiteral("一二三四五六七八九");
    if (zeros.contains(character)) {
        return 0;
    }
    if (character == u'两') {
        return 2;
    }
    // The position in the string gives the value: 五 stands at index 4 and yields 5.
    const qsizetype index = digits.indexOf(character);
    return index < 0 ? std::nullopt : std::optional<int>(int(index) + 1);
}

// The digit that a one-character text names.
std::optional<int> singleDigit(const QString& text)
{
    return text.size() == 1 ? digitValue(text.front()) : std::nullopt;
}

} // namespace

namespace ChineseNumber {

std::optional<int> chineseInt(const QString& text)
{
    // 十 alone must be caught before the one-character branch, since digitValue does not know it.
    const QChar ten = u'十';
    if (text == QString(ten)) {
        return 10;
    }
    if (text.size() == 1) {
        return digitValue(text.front());
    }
    if (text.startsWith(ten)) {
        const auto ones = singleDigit(text.mid(1));
        return ones ? std::optional<int>(10 + *ones) : std::nullopt;
    }
    // The tens are one digit: 一二十 is no numeral, not 10.
    const qsizetype tenAt = text.indexOf(ten);
    if (tenAt != 1) {
        return std::nullopt;
    }
    // 二十三 has its 十 at index 1, so 二 gives 2, the rest gives 3, and the result is 10 * 2 + 3 = 23.
    const auto tens = digitValue(text.front());
    const QString rest = text.mid(tenAt + 1);
    if (!tens) {
        return std::nullopt;
    }
    if (rest.isEmpty()) {
        return 10 * *tens;
    }
    const auto ones = singleDigit(rest);
    return ones ? std::optional<int>(10 * *tens + *ones) : std::nullopt;
}

std::optional<qint64> parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    if (const auto typed = TextCleanup::typedInteger(trimmed)) {
        return typed;
    }
    return chineseInt(trimmed);
}

} // namespace ChineseNumber
