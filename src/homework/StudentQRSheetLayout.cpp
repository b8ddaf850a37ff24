/*
 * Fits a requested code side onto a page: the side is rounded and limited, shrunk when one cell
 * will not fit, and the grid is then counted and centred from the resulting cell size. The order
 * matters, since each step reads the sizes left by the one before.
 */
#include "homework/StudentQRSheetLayout.h"

#include <algorithm>
#include <cmath>

StudentQRSheetLayout StudentQRSheetLayout::make(double sideCM, const QSizeF& pageSize)
{
    StudentQRSheetLayout layout;
    layout.pageSize = pageSize;
    // 3.3 doubles to 6.6, rounds to 7 and halves to 3.5.
    const double rounded = std::round(2 * sideCM) / 2;
    layout.qrSide = rounded >= 2 ? pointsPerCM * std::min(rounded, 7.0) : 2 * pointsPerCM;

    const double usableW = pageSize.width() - 2 * layout.inset;
    const double usableH = pageSize.height() - 2 * layout.inset - layout.headerH;
    const double cellExtraW = 2 * layout.pad;
    const double cellExtraH = 2 * layout.pad + layout.labelH;
    layout.cellW = layout.qrSide + cellExtraW;
    if (usableW < layout.cellW) {
        layout.qrSide = layout.qrSide * usableW / layout.cellW;
        layout.cellW = layout.qrSide + cellExtraW;
    }
    layout.cellH = layout.qrSide + cellExtraH;
    if (layout.cellH > usableH) {
        layout.qrSide = std::max(usableH - cellExtraH, 36.0);
        layout.cellW = layout.qrSide + cellExtraW;
        layout.cellH = layout.qrSide + cellExtraH;
    }
    // n cells need n widths but n - 1 gaps, so one gap is added to the room before dividing. On A4
    // at 3.5 cm a cell is about 115.2 wide, and 547 / 123.2 gives 4 columns.
    layout.cols = std::max<qint64>(1, qint64(std::floor((usableW + layout.gap) / (layout.cellW + layout.gap))));
    layout.rows = std::max<qint64>(1, qint64(std::floor((usableH + layout.gap) / (layout.cellH + layout.gap))));
    const double gridW = double(layout.cols) * layout.cellW + double(layout.cols - 1) * layout.gap;
    layout.originX = layout.inset + std::max(0.0, (usableW - gridW) / 2);
    layout.originY = layout.inset + layout.headerH;
    layout.sideCM = std::clamp(rounded, 2.0, 7.0);
    return layout;
}
