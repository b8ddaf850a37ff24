#include "shell/MacHomeGridMetrics.h"

#include <algorithm>
#include <cmath>

namespace MacHomeGridMetrics {

int columns(double gridWidth)
{
    if (gridWidth >= 1100) {
        return 5;
    }
    if (gridWidth >= 820) {
        return 4;
    }
    return gridWidth >= 560 ? 3 : 2;
}

int tileWidth(double gridWidth)
{
    const int c = columns(gridWidth);
    const double share = std::floor((gridWidth - (c - 1) * spacing) / c);
    return std::max(minimumTileWidth, static_cast<int>(share));
}

int gridHeight(double gridWidth, int featureCount)
{
    const int c = columns(gridWidth);
    const int rows = (std::max(featureCount, 0) + c - 1) / c;
    return rows * tileHeight + std::max(rows - 1, 0) * spacing;
}

bool statusCardsNarrow(double contentWidth)
{
    return contentWidth > 1 && contentWidth < 720;
}

} // namespace MacHomeGridMetrics
