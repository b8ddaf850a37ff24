#pragma once

#include <QtGlobal>
#include <optional>

// The one threshold table under both seven-step ladders (tiers and pet growth
// stages), so the two can never drift apart.
namespace PointLadder {

inline constexpr int stepCount = 7;

// The points at which step `step` (0 … 6) begins: 0, 30, 80, 150, 250, 400, 600.
qint64 minPoints(int step);
// The last step whose threshold is at most max(points, 0).
int stepOf(qint64 points);
// Points still missing from `points` to the step after `step` (never below 0);
// none at the last step.
std::optional<qint64> remainToNext(int step, qint64 points);

} // namespace PointLadder
