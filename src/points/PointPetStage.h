#pragma once

#include "points/PointProgress.h"

#include <QList>
#include <QString>
#include <optional>

class PointPetSpecies;

// The growth stage of a pet, on the same thresholds as the tiers: 幼崽 … 传说.
class PointPetStage {
public:
    enum Case { Cub, Growing, Teen, Youth, Adult, Elite, Legend };

    constexpr PointPetStage(Case value = Cub)
        : case_(value)
    {
    }

    static std::optional<PointPetStage> fromRawValue(int raw);
    static PointPetStage from(qint64 points);
    static QList<PointPetStage> allCases();

    Case value() const { return case_; }
    int rawValue() const { return static_cast<int>(case_); }
    QString title() const;
    qint64 minPoints() const;
    // The stage after this one; none for 传说.
    std::optional<PointPetStage> next() const;
    std::optional<PointProgress> progress(qint64 toNext) const;
    // The pet's caption: "小龙·成长 · 距少年差 25", or "小龙·传说" at the top.
    QString line(const PointPetSpecies& species, qint64 points) const;

    bool operator==(const PointPetStage&) const = default;

private:
    Case case_;
};
