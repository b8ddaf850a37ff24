#pragma once

#include <QString>

// How far a total is from the next tier or growth stage.
struct PointProgress {
    qint64 remain = 0;
    QString nextTitle;

    bool operator==(const PointProgress&) const = default;
};
