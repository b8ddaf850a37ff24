/*
 * Derives the column count, tile width and total height from the grid's width, so that all three
 * agree on the columns.
 */
#include "shell/HomeGridMetrics.h"

#include "shell/TileGrid.h"

#include <algorithm>
#include <cmath>

namespace HomeGridMetrics {

int columns(double gridWidth)
{
    const double width = std::max(gridWidth, 1.0);
    // The last column has no gap after it, hence the added spacing: 472 px gives 480 / 96 = 5
    // columns, 471 px gives 4.
    const int fitting = static_cast<int>(std::floor((width + interItemSpacing) / columnPitch));
    return std::clamp(fitting, 4, 6);
}

int itemWidth(double gridWidth)
{
    return TileGrid::tileWidth(gridWidth, columns(gridWidth), interItemSpacing, 1);
}

int gridHeight(double gridWidth, int itemCount)
{
    return TileGrid::height(itemCount, columns(gridWidth), itemHeight, lineSpacing);
}

} // namespace HomeGridMetrics
