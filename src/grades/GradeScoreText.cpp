/*
 * Reads score text as a finite number, limits its typed length and recognises slash or dash marks.
 */
#include "grades/GradeScoreText.h"

#include "storage/TextCleanup.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace GradeScoreText {

std::optional<double> number(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    QString cleaned = TextCleanup::asciiDigits(TextCleanup::cleanedName(text));
    // "12,5" becomes 12.5, while "1,234.5" ends up with two points and fails the pattern.
    cleaned.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!decimal.match(cleaned).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    // The pattern admits "1e999", which is beyond a double's range.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

int longestText(double fullScore)
{
    const double whole = std::isfinite(fullScore) ? std::floor(std::max(fullScore, 0.0)) : 0.0;
    // 150 gives 3 + 3 = 6; a negative or non-finite full score counts as 0 and gives 4.
    return int(QString::number(whole, 'f', 0).size()) + 3;
}

bool isBlankMark(const QString& text)
{
    static const QRegularExpression marks(QStringLiteral("^[/／\\\\\\-－—–―]+$"));
    return marks.match(text.trimmed()).hasMatch();
}

} // namespace GradeScoreText
