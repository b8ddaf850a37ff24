#pragma once

class QMenu;
class QString;
class QWidget;

// The action sheets of the seating screens: a menu headed by its title and
// an optional message. Closing it is cancelling.
namespace SeatingMenu {

QMenu* make(QWidget* parent, const QString& objectName, const QString& title, const QString& message);

} // namespace SeatingMenu
