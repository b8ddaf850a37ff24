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

void chainTabs(const QList<QWidget*>& widgets)
{
    for (qsizetype index = 1; index < widgets.size(); ++index) {
        QWidget::setTabOrder(widgets.at(index - 1), widgets.at(index));
    }
}

} // namespace FormFocus
