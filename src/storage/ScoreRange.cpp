/*
 * Checks marks and full scores against their limits and words the refusals.
 */
#include "storage/ScoreRange.h"

#include "storage/ScoreFormat.h"

#include <cmath>

namespace ScoreRange {

bool accepts(double mark, double fullScore)
{
    // With a full score of 100, a mark of 100.04 passes and 100.1 does not.
    return std::isfinite(mark) && mark >= 0 && mark <= fullScore + 0.05;
}

bool acceptsFullScore(double fullScore)
{
    return std::isfinite(fullScore) && fullScore > 0 && fullScore <= kMaxFullScore;
}

QString fullScoreRefusal(double fullScore)
{
    // NaN and infinities skip this branch, as do zero and negative values.
    if (std::isfinite(fullScore) && fullScore > kMaxFullScore) {
        return QStringLiteral("满分不能超过 ") + ScoreFormat::display(kMaxFullScore);
    }
    return QStringLiteral("满分必须大于 0");
}

QString refusal(double fullScore)
{
    return QStringLiteral("分数需在 0~") + ScoreFormat::display(fullScore) + QStringLiteral(" 之间");
}

} // namespace ScoreRange
