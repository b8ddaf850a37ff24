#include "ui_kit/FormFocus.h"

#include "ui_kit/ViewController.h"

#include <QApplication>

namespace FormFocus {

void endEditing(const QWidget* widget)
{
    ViewController* owner = ViewController::owning(widget);
    QWidget* focused = QApplication::focusWidget();
    if (owner && focused && owner->isAncestorOf(focused)) {
        focused->clearFocus();
    }
}

} // namespace FormFocus
