#pragma once

#include "points/PointLadder.h"
#include "points/PointProgress.h"

#include <QList>
#include <optional>

// One step of the point ladder under a name of its own (a tier, a pet's
// growth stage). `Derived` declares its `enum Case` of PointLadder::stepCount
// cases and its title().
template <typename Derived>
class PointLadderStep {
public:
    // 0 … 6; nothing for any other number.
    static std::optional<Derived> fromRawValue(int raw)
    {
        if (raw < 0 || raw >= PointLadder::stepCount) {
            return std::nullopt;
        }
        return Derived(static_cast<typename Derived::Case>(raw));
    }

    static Derived from(qint64 points) { return *fromRawValue(PointLadder::stepOf(points)); }

    static QList<Derived> allCases()
    {
        QList<Derived> all;
        for (int raw = 0; raw < PointLadder::stepCount; ++raw) {
            all.append(*fromRawValue(raw));
        }
        return all;
    }

    auto value() const { return static_cast<typename Derived::Case>(raw_); }
    int rawValue() const { return raw_; }
    qint64 minPoints() const { return PointLadder::minPoints(raw_); }
    // The step after this one; none at the top.
    std::optional<Derived> next() const { return fromRawValue(raw_ + 1); }

    // Remain and title of the next step for `toNext`; none at the top.
    std::optional<PointProgress> progress(qint64 toNext) const
    {
        const std::optional<qint64> remain = PointLadder::remainToNext(raw_, toNext);
        if (!remain) {
            return std::nullopt;
        }
        return PointProgress{*remain, next()->title()};
    }

    bool operator==(const PointLadderStep&) const = default;

protected:
    constexpr explicit PointLadderStep(int raw)
        : raw_(raw)
    {
    }

private:
    int raw_;
};
