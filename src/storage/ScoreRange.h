#pragma once

#include <QString>

// The marks an exam takes: 0 up to its full score, with up to 0.05 above it
// taken as rounding on paper. NaN and infinities are no marks at all.
namespace ScoreRange {

bool accepts(double mark, double fullScore);
// A full score is a finite number above 0; any other would let any mark
// through accepts().
bool acceptsFullScore(double fullScore);
// "分数需在 0~<full score> 之间"
QString refusal(double fullScore);

} // namespace ScoreRange
