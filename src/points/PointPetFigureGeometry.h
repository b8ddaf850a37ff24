#pragma once

#include <QPointF>
#include <QRectF>

// Where the shared pet figure puts its parts inside a drawing rectangle.
struct PointPetFigureGeometry {
    qreal side = 0;
    qreal centerX = 0;
    qreal centerY = 0;
    // Head radius.
    qreal radius = 0;
    QRectF shadow;
    QRectF body;
    QRectF head;
    QPointF faceCenter;
    QPointF leftEye;
    QPointF rightEye;
};
