#pragma once

#include <QColor>

// The theme colours the score charts draw with, looked up in one place.
namespace ChartColors {

QColor chartGrid();
QColor placeholder();
QColor subtitle();
QColor title();
QColor card();
QColor primary();

} // namespace ChartColors
