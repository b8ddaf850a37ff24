#pragma once

#include "points/PointPetSpecies.h"
#include "points/PointTier.h"
#include "storage/StudentListItem.h"

// One student's row on the board and the other point views; computed, never stored.
struct PointStudentSummary {
    StudentListItem student;
    // The name as every point view shows it: with the number where another
    // student of the class bears the same name.
    QString shownName;
    qint64 points = 0;
    PointTier tier;
    // The sum of the changes dated today.
    qint64 todayDelta = 0;
    PointPetSpecies petSpecies;
    // The species is the student's own choice, not the class default.
    bool isPetCustom = false;

    // "白银 · 55 分 · 距黄金差 25", or "王者 · 640 分" at the top.
    QString tierLine() const;
    // The caption under the name, its parts joined by "  ·  ".
    QString metaLine(bool showTier, bool showPet) const;
};
