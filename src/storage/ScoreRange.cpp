#include "storage/ScoreRange.h"

#include "storage/ScoreFormat.h"

#include <cmath>

namespace ScoreRange {

bool accepts(double mark, double fullScore)
{
    return std::isfinite(mark) && mark >= 0 && mark <= fullScore + 0.05;
}

bool acceptsFullScore(double fullScore)
{
    return std::isfinite(fullScore) && fullScore > 0;
}

QString refusal(double fullScore)
{
    return QStringLiteral("分数需在 0~") + ScoreFormat::display(fullScore) + QStringLiteral(" 之间");
}

} // namespace ScoreRange
