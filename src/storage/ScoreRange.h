#pragma once

#include <QString>

// The marks an exam takes: 0 up to its full score, with up to 0.05 above it
// taken as rounding on paper. NaN and infinities are no marks at all.
namespace ScoreRange {

// The highest full score an exam may have: a whole school's total of nine
// subjects stays below it, a typing slip of 1e9 does not.
constexpr double kMaxFullScore = 1000;

bool accepts(double mark, double fullScore);
// A full score is a number above 0 and at most kMaxFullScore; any other
// would let any mark through accepts() or draw every chart flat.
bool acceptsFullScore(double fullScore);
// "满分必须大于 0" or "满分不能超过 1000" for a full score acceptsFullScore refuses.
QString fullScoreRefusal(double fullScore);
// "分数需在 0~<full score> 之间"
QString refusal(double fullScore);

} // namespace ScoreRange
