#pragma once

#include "points/PointPetFigureGeometry.h"
#include "points/PointPetLook.h"
#include "points/PointPetSpecies.h"

#include <QColor>
#include <QImage>

class QPainter;

// Draws the pets: a front-facing figure with a big oval head, glossy eyes,
// cheeks, nose and mouth over a small body. Dogs, cats, fox, rabbit, bear and
// deer share one figure coloured by their look; the other six have drawings
// of their own around the same face.
namespace PointPetIllustrationRenderer {

// A transparent square image of `size` points at `scale` pixels per point.
QImage render(const PointPetSpecies& species, qreal size, qreal scale);

PointPetFigureGeometry chibiGeometry(const PointPetLook& look, const QRectF& rect);
void drawChibi(QPainter& painter, const PointPetLook& look, const QRectF& rect);
void drawKawaiiFace(QPainter& painter, const QPointF& center, qreal radius, const QColor& iris, bool isCat);
void drawOther(QPainter& painter, const PointPetSpecies& species, const QRectF& rect);

// Each of red, green and blue raised by `amount` (capped at 1), alpha kept.
QColor brighter(const QColor& color, qreal amount);

// The eye centres of a face drawn at `center` with `radius`.
QPointF leftEyeCenter(const QPointF& center, qreal radius);
QPointF rightEyeCenter(const QPointF& center, qreal radius);

} // namespace PointPetIllustrationRenderer
