#pragma once

#include "points/PointLadderStep.h"

#include <QColor>
#include <QString>

// The rank of a point total, seven tiers from 青铜 to 王者.
class PointTier : public PointLadderStep<PointTier> {
public:
    enum Case { Bronze, Silver, Gold, Platinum, Diamond, Star, King };

    constexpr PointTier(Case value = Bronze)
        : PointLadderStep(value)
    {
    }

    QString title() const;
    QColor color() const;

    bool operator==(const PointTier&) const = default;
};
