#pragma once

#include <QColor>

class QAbstractItemView;

// How a selected row of a list looks throughout the program: the card a
// shade darker, its texts keeping their own colours, so a grey subtitle
// stays readable on it.
namespace RowSelectionLook {

// The background of a selected row.
QColor background();

// Gives the rows `view` (or Qt's style) draws the look, in both interface
// styles, focused or not.
void apply(QAbstractItemView* view);

} // namespace RowSelectionLook
