/*
 * Turns a point total into a step, and a step into its threshold or the points missing to the
 * next, with one ascending table behind all three.
 */
#include "points/PointLadder.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr std::array<qint64, PointLadder::stepCount> kThresholds{0, 30, 80, 150, 250, 400, 600};

} // namespace

namespace PointLadder {

qint64 minPoints(int step)
{
    return kThresholds.at(std::clamp(step, 0, stepCount - 1));
}

int stepOf(qint64 points)
{
    const qint64 counted = std::max<qint64>(points, 0);
    int step = 0;
    // The scan stops at the first threshold not reached, so the table must stay ascending: 100
    // points pass 30 and 80 but not 150, giving step 2.
    while (step + 1 < stepCount && kThresholds.at(step + 1) <= counted) {
        ++step;
    }
    return step;
}

std::optional<qint64> remainToNext(int step, qint64 points)
{
    if (step < 0 || step + 1 >= stepCount) {
        return std::nullopt;
    }
    const qint64 next = kThresholds.at(step + 1);
    // Far below zero the difference would overflow; the remain is then huge anyway.
    if (points < next - std::numeric_limits<qint64>::max()) {
        return std::numeric_limits<qint64>::max();
    }
    return std::max<qint64>(next - points, 0);
}

} // namespace PointLadder
