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

void Sum::add(qint64 value)
{
    if (__builtin_add_overflow(wrapped_, value, &wrapped_)) {
        wraps_ += value > 0 ? 1 : -1;
    }
}

qint64 Sum::total() const
{
    if (wraps_ > 0) {
        return std::numeric_limits<qint64>::max();
    }
    if (wraps_ < 0) {
        return std::numeric_limits<qint64>::min();
    }
    return wrapped_;
}

} // namespace PointValue
