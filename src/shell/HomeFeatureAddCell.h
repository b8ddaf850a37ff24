#pragma once

#include "shell/HomeGridTile.h"

// The edit mode's last tile: "添加" under a plus, for bringing hidden
// features back to the home screen.
class HomeFeatureAddCell : public HomeGridTile {
    Q_OBJECT
public:
    explicit HomeFeatureAddCell(QWidget* parent = nullptr);
};
