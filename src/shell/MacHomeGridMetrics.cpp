/*
 * Maps widths in pixels to the home page's column count, tile width, grid height and status card
 * layout.
 */
#include "shell/MacHomeGridMetrics.h"

#include "shell/TileGrid.h"

namespace MacHomeGridMetrics {

int columns(double gridWidth)
{
    // Checked from widest down: 1100 gives 5 columns, 820 gives 4, 560 gives 3, and 559 gives 2.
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
    return TileGrid::tileWidth(gridWidth, columns(gridWidth), spacing, minimumTileWidth);
}

int gridHeight(double gridWidth, int featureCount)
{
    return TileGrid::height(featureCount, columns(gridWidth), tileHeight, spacing);
}

bool statusCardsNarrow(double contentWidth)
{
    // A width of 1 or less counts as not narrow.
    return contentWidth > 1 && contentWidth < 720;
}

} // namespace MacHomeGridMetrics
