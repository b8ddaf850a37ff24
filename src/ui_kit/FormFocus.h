#pragma once

#include <QList>

class QWidget;

namespace FormFocus {

// Ends editing in the screen that shows `widget`: whatever input inside it
// has the focus lets go. Does nothing when no screen shows it.
void endEditing(const QWidget* widget);

// Makes Tab go through `widgets` in the given order.
void chainTabs(const QList<QWidget*>& widgets);

} // namespace FormFocus
