/*
 * Checks the pure layout arithmetic of the home grid, the status cards and the root window at the
 * widths where each result changes.
 */
#include "shell/MacHomeGridMetrics.h"
#include "shell/MacRootLayoutMetrics.h"

#include <gtest/gtest.h>

namespace {

TEST(MacHomeGridMetricsTest, ColumnsTilesAndHeightFollowTheGridWidth)
{
    struct Case {
        double width;
        int features, columns, tileWidth, height;
    };
    // Gaps are 12 and rows 56 high, with fractions cut off. At 1100, (1100 - 4 * 12) / 5 gives
    // 210, and 15 tiles fill 3 rows: 3 * 56 + 2 * 12 = 192. At 200 two columns would get 94 each,
    // but a tile is never below 140. No features means height 0.
    const Case cases[] = {
        {1100, 15, 5, 210, 192}, {1099, 15, 4, 265, 4 * 56 + 3 * 12}, {820, 15, 4, 196, 260},
        {819, 15, 3, 265, 328},  {560, 15, 3, 178, 328},               {559, 15, 2, 273, 8 * 56 + 7 * 12},
        {200, 1, 2, 140, 56},    {1100, 0, 5, 210, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MacHomeGridMetrics::columns(c.width), c.columns) << c.width;
        EXPECT_EQ(MacHomeGridMetrics::tileWidth(c.width), c.tileWidth) << c.width;
        EXPECT_EQ(MacHomeGridMetrics::gridHeight(c.width, c.features), c.height) << c.width;
    }
}

TEST(MacHomeGridMetricsTest, StatusCardsFoldBelow720AndCompactBelow700)
{
    // A width of 1 does not count as narrow.
    EXPECT_FALSE(MacHomeGridMetrics::statusCardsNarrow(1));
    EXPECT_TRUE(MacHomeGridMetrics::statusCardsNarrow(700));
    EXPECT_TRUE(MacHomeGridMetrics::statusCardsNarrow(719.5));
    EXPECT_FALSE(MacHomeGridMetrics::statusCardsNarrow(720));
    EXPECT_TRUE(MacRootLayoutMetrics::isCompact(699.5));
    EXPECT_FALSE(MacRootLayoutMetrics::isCompact(700));
    EXPECT_EQ(MacRootLayoutMetrics::sidebarWidthFor(false), 252);
    EXPECT_EQ(MacRootLayoutMetrics::sidebarWidthFor(true), 0);
}

} // namespace
