/*
 * Builds a menu from titled actions and passes it to the sheet presenter to show at a global
 * position.
 */
#include "ui_kit/RecordRowMenu.h"

#include "ui_kit/DesktopSheetPresenter.h"

#include <QMenu>

namespace RecordRowMenu {

QMenu* make(QWidget* owner, const QString& name, const QList<RecordRowAction>& actions)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(name);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const RecordRowAction& action : actions) {
        QAction* item = menu->addAction(action.title);
        // An action without `run` still gets its item, but choosing it does nothing; a connected
        // empty function would throw when triggered.
        if (action.run) {
            QObject::connect(item, &QAction::triggered, owner, action.run);
        }
    }
    return menu;
}

void present(QWidget* owner, const QString& name, const QList<RecordRowAction>& actions,
             const QPoint& globalPos)
{
    DesktopSheetPresenter::presentContextMenu(make(owner, name, actions), globalPos);
}

} // namespace RecordRowMenu
