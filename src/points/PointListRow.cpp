/*
 * Paints a list row and offers its one action by context menu and by key. Both routes end in
 * runAction and ask rowAction at the moment of use, so a subclass can gain or lose its action
 * without telling the base class. Subclasses must pass their key events to runActionForKey
 * themselves, as keyPressEvent is not overridden here.
 */
#include "points/PointListRow.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>

PointListRow::PointListRow(const QString& actionTitle, const QString& menuName, QWidget* parent)
    : QWidget(parent)
    , actionTitle_(actionTitle)
    , menuName_(menuName)
{
}

void PointListRow::runAction()
{
    const std::function<void()> action = rowAction();
    if (action) {
        action();
    }
}

bool PointListRow::runActionForKey(const QKeyEvent* event)
{
    if ((event->key() != Qt::Key_Delete && event->key() != Qt::Key_Backspace) || !rowAction()) {
        return false;
    }
    runAction();
    return true;
}

void PointListRow::contextMenuEvent(QContextMenuEvent* event)
{
    if (!rowAction()) {
        return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(menuName_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* item = menu->addAction(actionTitle_);
    QPointer<PointListRow> self(this);
    // runAction asks rowAction again, so an action that vanished while the menu was open does
    // nothing.
    connect(item, &QAction::triggered, this, [self] {
        if (self) {
            self->runAction();
        }
    });
    DesktopSheetPresenter::presentContextMenu(menu, DesktopSheetPresenter::contextMenuPosition(this, event));
}

void PointListRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::Colors::card().color());
    painter.fillRect(QRect(16, height() - 1, width() - 16, 1), AppTheme::Colors::separator().color());
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::Colors::primary().color(), 2));
        // Inset by 1, the 2-px pen reaches the row's edge without being clipped.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}
