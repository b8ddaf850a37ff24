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
// What the teacher is told where `typed` gives none: `notWhole` where the
// text is no whole number, and where it is one beyond the limit, the limit:
// "请输入 -1000000 到 1000000 之间的整数。".
QString refusal(const QString& text, const QString& notWhole);
// A sum of point values held at the 64-bit limits only once it is complete:
// rows restored from a backup may hold any value, and the same entries give
// the same total in whatever order they are read.
class Sum {
public:
    void add(qint64 value);
    qint64 total() const;

private:
    // The sum wrapped into 64 bits, and how often it passed a limit upwards
    // (+1) or downwards (-1).
    qint64 wrapped_ = 0;
    qint64 wraps_ = 0;
};

} // namespace PointValue
