#pragma once

// Sizes of the phone home's feature grid: 4 to 6 columns of 96-px-high tiles
// with at least 8 px between them and 22 px between rows. The grid never
// scrolls by itself; it is as high as its rows.
namespace HomeGridMetrics {

constexpr int itemHeight = 96;
constexpr int interItemSpacing = 8;
constexpr int lineSpacing = 22;
// A column needs this much width, its spacing included.
constexpr int columnPitch = 96;

int columns(double gridWidth);
int itemWidth(double gridWidth);
int gridHeight(double gridWidth, int itemCount);

} // namespace HomeGridMetrics
