#pragma once

// Sizes of the workbench: how many tiles fit in a row of the feature grid, how
// large they are and how tall the grid grows, and when the status cards fold
// into two rows of two.
namespace MacHomeGridMetrics {

constexpr int spacing = 12;
constexpr int tileHeight = 56;
constexpr int minimumTileWidth = 140;
constexpr int initialGridHeight = 120;

int columns(double gridWidth);
int tileWidth(double gridWidth);
int gridHeight(double gridWidth, int featureCount);
// Below this content width the four status cards form two rows.
bool statusCardsNarrow(double contentWidth);

} // namespace MacHomeGridMetrics
