#pragma once

#include "points/PointPetSpecies.h"

#include <QImage>
#include <QString>

// The pet pictures, drawn once per species and pixel size and kept for the
// life of the program.
namespace PointPetArt {

// A square picture of `size` points at the primary screen's scale (1 without a screen).
QImage avatar(const PointPetSpecies& species, qreal size);
QImage avatar(const PointPetSpecies& species, qreal size, qreal scale);
// "dragon_88" for a dragon at 44 points on a screen of scale 2.
QString cacheKey(const PointPetSpecies& species, qreal size, qreal scale);
qreal screenScale();

} // namespace PointPetArt
