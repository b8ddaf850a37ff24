#pragma once

#include <QList>

class QWidget;

namespace FormFocus {

// Ends editing in the screen that shows `widget`: whatever input inside it
// has the focus lets go. Does nothing when no screen shows it.
void endEditing(const QWidget* widget);

// Makes Tab go through `widgets` in the given order.
void chainTabs(const QList<QWidget*>& widgets);

// Puts `made`, controls made after their screen (a list's rows or a row of
// chips made again), in the Tab order right after `holder`, where they
// stand, in the given order; else Tab would reach them last, after what
// stands below them. Neither needs to be a Tab stop now.
void tabInPlace(QWidget* holder, const QList<QWidget*>& made);

// Gives the keys to `screen`, which has just appeared in `region`: the first
// field it names (ViewController::firstField), else its first text input (a
// form's first field, a list's search), else its first control that Tab
// reaches. Focus already inside the screen, or outside the region (the
// sidebar the teacher walks with the arrow keys), stays where it is.
void enterScreen(QWidget* screen, const QWidget* region);

// Gives the keys to the first field `screen` names, else to its first text
// input, else to its first control that Tab reaches, wherever the focus is now.
void focusFirstStop(QWidget* screen);

} // namespace FormFocus
