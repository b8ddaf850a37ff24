#pragma once

#include <QString>

class QMenu;
class QWidget;

// The action sheets of the screens: a menu whose first row shows the sheet's
// title (and message), followed by the actions the caller adds. Closing the
// menu is the sheet's "取消".
namespace ActionSheet {

QMenu* make(QWidget* parent, const QString& objectName, const QString& title, const QString& message = {});

} // namespace ActionSheet
