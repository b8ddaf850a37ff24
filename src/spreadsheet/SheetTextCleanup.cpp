#include "spreadsheet/SheetTextCleanup.h"

#include "storage/StudentNumber.h"
#include "storage/TextCleanup.h"

#include <QRegularExpression>

namespace {

// The digits of a whole number in scientific notation and the count its
// exponent calls for.
struct ScientificDigits {
    QString digits;
    qsizetype needed = 0;
};

std::optional<ScientificDigits> scientificDigits(const QString& compacted)
{
    static const QRegularExpression notation(QStringLiteral("^([1-9])(?:\\.([0-9]*))?[Ee]\\+?([0-9]{1,2})$"));
    const QRegularExpressionMatch match = notation.match(compacted);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return ScientificDigits{match.captured(1) + match.captured(2), match.captured(3).toInt() + 1};
}

} // namespace

namespace SheetTextCleanup {

QString compact(const QString& text)
{
    return TextCleanup::compacted(text);
}

QString compactHalfWidth(const QString& text)
{
    return compact(text.normalized(QString::NormalizationForm_KC));
}

QString studentNumber(const QString& text)
{
    const QString compacted = TextCleanup::asciiDigits(compact(text));
    if (const std::optional<ScientificDigits> number = scientificDigits(compacted)) {
        if (number->digits.size() == number->needed) {
            return number->digits;
        }
        if (number->digits.size() < number->needed) {
            return compacted;
        }
    }
    return TextCleanup::asciiDigits(StudentNumber::cleaned(text));
}

bool lostDigits(const QString& text)
{
    const std::optional<ScientificDigits> number = scientificDigits(TextCleanup::asciiDigits(compact(text)));
    return number && number->digits.size() < number->needed;
}

} // namespace SheetTextCleanup
