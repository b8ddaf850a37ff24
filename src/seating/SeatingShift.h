#pragma once

#include "seating/SeatingChart.h"

// Moves the whole class by one seat, cyclically, jumping over blocked seats.
namespace SeatingShift {

enum class Direction { ColumnsRight, ColumnsLeft, RowsForward, RowsBackward };

// The directions in the order the arrange list shows them.
inline constexpr Direction all[] = {Direction::ColumnsRight, Direction::ColumnsLeft, Direction::RowsForward,
                                    Direction::RowsBackward};

SeatingChart apply(Direction direction, const SeatingChart& chart);

} // namespace SeatingShift
