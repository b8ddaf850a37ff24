/*
 * Checks the pure size arithmetic of the home grid: columns, tile width and total height from a
 * grid width and an item count.
 */
#include "shell/HomeGridMetrics.h"

#include <gtest/gtest.h>

TEST(HomeGridMetricsTest, ColumnsTileWidthAndHeightFollowTheGridWidth)
{
    struct Case {
        double width;
        int items;
        int columns;
        int tileWidth;
        int height;
    };
    // The widths fit gaps of 8: at 600, (600 - 5 * 8) / 6 = 93.3, cut to 93. Height is rows * 96
    // plus 22 between rows, so a 17th item at four columns opens a fifth row. Width 0 still gives
    // a tile width of 1, and no items give height 0.
    const Case cases[] = {
        {400, 15, 4, 94, 4 * 96 + 3 * 22},
        {400, 16, 4, 94, 4 * 96 + 3 * 22},
        {400, 17, 4, 94, 5 * 96 + 4 * 22},
        {600, 15, 6, 93, 3 * 96 + 2 * 22},
        {2000, 6, 6, 326, 96},
        {300, 4, 4, 69, 96},
        {0, 1, 4, 1, 96},
        {500, 0, 5, 93, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HomeGridMetrics::columns(c.width), c.columns) << c.width;
        EXPECT_EQ(HomeGridMetrics::itemWidth(c.width), c.tileWidth) << c.width;
        EXPECT_EQ(HomeGridMetrics::gridHeight(c.width, c.items), c.height) << c.width << " " << c.items;
    }
}
