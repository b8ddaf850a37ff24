/*
 * Splits a cell such as 01 李明 into name and number by trying three patterns in turn: brackets
 * behind the name, number first, number last. The first pattern that matches decides, and
 * nameBesideNumber() then accepts or rejects the pair without a further pattern being tried.
 */
#include "spreadsheet/NumberedName.h"

#include "storage/TextCleanup.h"

#include <QRegularExpression>

namespace {

bool holdsNameLetter(const QString& text)
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return text.contains(letter);
}

std::optional<NumberedName> nameBesideNumber(const QString& name, const QString& number, bool ordinal,
                                             bool bracketed = false)
{
    // Punctuation alone is no name: "12-" matches the number-first pattern with "-" as its name
    // and is turned down here.
    if (!holdsNameLetter(name) || number.isEmpty()) {
        return std::nullopt;
    }
    return NumberedName{name.trimmed(), number, ordinal, bracketed};
}

} // namespace

std::optional<NumberedName> NumberedName::read(const QString& cell)
{
    constexpr auto unicode = QRegularExpression::UseUnicodePropertiesOption;
    static const QRegularExpression bracketed(QStringLiteral("^(.+?)\\s*[(（]\\s*([^()（）]+?)\\s*[)）]$"),
                                              unicode);
    static const QRegularExpression ordinalNumber(QStringLiteral("^([0-9]+)号$"));
    // The greedy 号? takes the mark before the name group can, so 7号刘洋 splits into 7, 号 and 刘洋.
    static const QRegularExpression before(QStringLiteral("^([0-9]+)(号?)[\\s.．、:：\\-]*([^0-9]+)$"),
                                           unicode);
    static const QRegularExpression after(QStringLiteral("^([^0-9]+?)[\\s:：\\-]*([0-9]+)(号?)$"), unicode);
    // The patterns list only 0-9 as digits, so full-width digits must be converted before
    // matching.
    const QString text = TextCleanup::asciiDigits(cell.trimmed());
    if (const QRegularExpressionMatch match = bracketed.match(text); match.hasMatch()) {
        // The bracket text is matched once more: 刘洋（7号） gives the ordinal 7, while 王芳（小芳） keeps 小芳
        // as its number.
        const QRegularExpressionMatch ordinal = ordinalNumber.match(match.captured(2));
        return ordinal.hasMatch() ? nameBesideNumber(match.captured(1), ordinal.captured(1), true, true)
                                  : nameBesideNumber(match.captured(1), match.captured(2), false, true);
    }
    if (const QRegularExpressionMatch match = before.match(text); match.hasMatch()) {
        return nameBesideNumber(match.captured(3), match.captured(1), !match.captured(2).isEmpty());
    }
    if (const QRegularExpressionMatch match = after.match(text); match.hasMatch()) {
        return nameBesideNumber(match.captured(1), match.captured(2), !match.captured(3).isEmpty());
    }
    return std::nullopt;
}
