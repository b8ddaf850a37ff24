#pragma once

#include <QRectF>
#include <QString>

// One line the recogniser found: its box in normalised image coordinates
// (0 to 1, origin at the lower left, y growing upwards), its best reading and
// the reading's confidence from 0 to 1.
struct TextObservation {
    QRectF box;
    QString text;
    double confidence = 0;
};
