#include "points/PointValue.h"

#include "storage/TextCleanup.h"

#include <limits>

namespace PointValue {

bool isWithinLimit(qint64 delta)
{
    return delta >= -maxMagnitude && delta <= maxMagnitude;
}

std::optional<qint64> typed(const QString& text)
{
    const std::optional<qint64> value = TextCleanup::typedInteger(text);
    return value && isWithinLimit(*value) ? value : std::nullopt;
}

qint64 saturatingAdd(qint64 sum, qint64 delta)
{
    qint64 result = 0;
    if (__builtin_add_overflow(sum, delta, &result)) {
        return delta > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return result;
}

} // namespace PointValue
