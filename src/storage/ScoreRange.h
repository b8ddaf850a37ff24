#pragma once

#include <QString>

// The marks an exam takes: 0 up to its full score, with up to 0.05 above it
// taken as rounding on paper. NaN and infinities are no marks at all.
namespace ScoreRange {

bool accepts(double mark, double fullScore);
// "分数需在 0~<full score> 之间"
QString refusal(double fullScore);

} // namespace ScoreRange
