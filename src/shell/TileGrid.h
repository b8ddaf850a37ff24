#pragma once

// The arithmetic of a grid of equal tiles filled row by row, for the home
// grids that pick their own column counts and gaps.
namespace TileGrid {

// The width of each of `columns` tiles across `gridWidth` with `gap` between
// them, rounded down and never below `minimum`.
int tileWidth(double gridWidth, int columns, int gap, int minimum);
// The height of `count` tiles in rows of `columns`: `tileHeight` a row and
// `rowGap` between rows; 0 for no tiles.
int height(int count, int columns, int tileHeight, int rowGap);

} // namespace TileGrid
