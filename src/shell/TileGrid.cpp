/*
 * Works out tile widths and grid heights; 5 tiles in 2 columns, for instance, fill (5 + 1) / 2 = 3
 * rows with 2 gaps.
 */
#include "shell/TileGrid.h"

#include <algorithm>
#include <cmath>

namespace TileGrid {

int tileWidth(double gridWidth, int columns, int gap, int minimum)
{
    const double share = std::floor((gridWidth - (columns - 1) * gap) / columns);
    return std::max(minimum, static_cast<int>(share));
}

int height(int count, int columns, int tileHeight, int rowGap)
{
    const int rows = (std::max(count, 0) + columns - 1) / columns;
    return rows * tileHeight + std::max(rows - 1, 0) * rowGap;
}

} // namespace TileGrid
