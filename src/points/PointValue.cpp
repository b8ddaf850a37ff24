/*
 * Keeps point values within ±maxMagnitude and adds them up: a typed text is parsed and then
 * checked, a rejected one gets its message, and Sum takes values of any size by counting 64-bit
 * wraps.
 */
#include "points/PointValue.h"

#include "storage/TextCleanup.h"

#include <algorithm>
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

QString refusal(const QString& text, const QString& notWhole)
{
    QString digits = text.trimmed();
    if (digits.startsWith(u'+') || digits.startsWith(u'-')) {
        digits.remove(0, 1);
    }
    // The characters are checked without converting them, so a number too long for 64 bits still
    // gets the limit message.
    const bool whole = !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(),
                                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
    return whole ? QStringLiteral("请输入 %1 到 %2 之间的整数。").arg(-maxMagnitude).arg(maxMagnitude)
                 : notWhole;
}

void Sum::add(qint64 value)
{
    // The builtin stores the wrapped result even on overflow: max + 1 leaves min with wraps_ at 1,
    // and a later -1 brings back max with wraps_ at 0.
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
