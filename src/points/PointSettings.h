#pragma once

#include "points/PointPetSpecies.h"

#include <QString>

// The per-class switches of the points feature.
struct PointSettings {
    QString ownerUserId;
    bool showLeaderboard = true;
    bool showTier = false;
    bool showPet = false;
    // The pet of every student who has not chosen one.
    PointPetSpecies petSpecies = PointPetSpecies::Dragon;
    // A deduction may not take a total below zero.
    bool floorZero = true;
    qint64 updatedAt = 0;
};
