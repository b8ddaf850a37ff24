/*
 * Answers the current time from the system clock, or from a held value while one is set. now() and
 * today() both go through nowMs(), so a held time reaches them too.
 */
#include "platform/Clock.h"

#include <atomic>

namespace {

// Readers may run on any thread (imports, exports), so the fixed time is atomic.
std::atomic<bool> fixed{false};
std::atomic<qint64> fixedMs{0};

} // namespace

namespace Clock {

qint64 nowMs()
{
    if (fixed.load(std::memory_order_acquire)) {
        return fixedMs.load(std::memory_order_acquire);
    }
    return QDateTime::currentMSecsSinceEpoch();
}

QDateTime now()
{
    return QDateTime::fromMSecsSinceEpoch(nowMs());
}

QDate today()
{
    return now().date();
}

void setFixed(const QDateTime& instant)
{
    // The time is stored before the flag, so a thread that sees the flag also sees this time.
    fixedMs.store(instant.toMSecsSinceEpoch(), std::memory_order_release);
    fixed.store(true, std::memory_order_release);
}

void advance(qint64 milliseconds)
{
    if (!isFixed()) {
        setFixed(QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch()));
    }
    fixedMs.fetch_add(milliseconds, std::memory_order_acq_rel);
}

void reset()
{
    fixed.store(false, std::memory_order_release);
}

bool isFixed()
{
    return fixed.load(std::memory_order_acquire);
}

} // namespace Clock
