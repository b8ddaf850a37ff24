#pragma once

#include <QSizeF>
#include <algorithm>

// The grid of cut-out cells on a printed page of student codes, in points.
struct StudentQRSheetLayout {
    static constexpr double pointsPerCM = 72.0 / 2.54;

    QSizeF pageSize;
    double inset = 28;
    double headerH = 50;
    double gap = 8;
    double pad = 8;
    double labelH = 34;
    double qrSide = 0;
    double cellW = 0;
    double cellH = 0;
    qint64 cols = 1;
    qint64 rows = 1;
    double originX = 0;
    double originY = 0;
    double sideCM = 0;

    static constexpr QSizeF a4() { return {595, 842}; }

    // The layout of codes of `sideCM` (rounded to half centimetres, 2 … 7) on
    // a page: cells of code + 16 across and code + 50 down, 8 apart, centred
    // across, hanging from 78 below the top; smaller codes when the page is
    // too small for one cell.
    static StudentQRSheetLayout make(double sideCM, const QSizeF& pageSize = a4());

    qint64 perPage() const { return std::max<qint64>(1, cols * rows); }
};
