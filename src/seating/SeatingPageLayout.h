#pragma once

#include "seating/SeatingExport.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Where everything of the PDF page goes, in points on an A4 landscape page:
// the grid centred between margins of 36, cells at most 72 × 48.
struct SeatingPageLayout {
    struct Cell {
        QRectF rect;
        QString text;
        // Under the text: the number of a student whose name another bears.
        QString detail;
        bool bold = false;
    };

    static constexpr QSizeF pageSize{842, 595};
    static constexpr double captionTop = 28;
    static constexpr double captionCentre = 421;

    double cellWidth = 0;
    double cellHeight = 0;
    double gridWidth = 0;
    double x0 = 0;
    double y0 = 64;
    QRectF podium;
    // Podium, seats and aisles in drawing order.
    QList<Cell> cells;

    static SeatingPageLayout of(const SeatingChart& chart, const SeatingExport::StudentMap& students,
                                bool studentView);
};
