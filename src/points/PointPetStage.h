#pragma once

#include "points/PointLadderStep.h"

#include <QString>

class PointPetSpecies;

// The growth stage of a pet, on the same thresholds as the tiers: 幼崽 … 传说.
class PointPetStage : public PointLadderStep<PointPetStage> {
public:
    enum Case { Cub, Growing, Teen, Youth, Adult, Elite, Legend };

    constexpr PointPetStage(Case value = Cub)
        : PointLadderStep(value)
    {
    }

    QString title() const;
    // The pet's caption: "小龙·成长 · 距少年差 25", or "小龙·传说" at the top.
    QString line(const PointPetSpecies& species, qint64 points) const;

    bool operator==(const PointPetStage&) const = default;
};
