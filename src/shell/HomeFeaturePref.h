#pragma once

#include <QString>

// Whether the home grids show one catalogue module.
struct HomeFeaturePref {
    QString id;
    bool visible = true;

    bool operator==(const HomeFeaturePref&) const = default;
};
