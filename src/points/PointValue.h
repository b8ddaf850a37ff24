#pragma once

#include <QString>
#include <optional>

// The size a point value may have, and sums of values that cannot overflow.
namespace PointValue {

// The largest value a rule or an entry may carry, either way.
inline constexpr qint64 maxMagnitude = 1000000;

// Whether `delta` lies within ±maxMagnitude.
bool isWithinLimit(qint64 delta);
// A value as the teacher typed it: an integer (TextCleanup::typedInteger)
// within the limit, else none.
std::optional<qint64> typed(const QString& text);
// `sum` + `delta`, stopping at the 64-bit limits: rows restored from a
// backup may hold any value.
qint64 saturatingAdd(qint64 sum, qint64 delta);

} // namespace PointValue
