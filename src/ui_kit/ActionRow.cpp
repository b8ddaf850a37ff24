/*
 * Turns a row's mouse and key input into signals and ties them to a list screen's callbacks. The
 * event handlers only emit; setActions supplies what follows.
 */
#include "ui_kit/ActionRow.h"

#include "ui_kit/DesktopSheetPresenter.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

ActionRow::ActionRow(QWidget* parent)
    : ClickableCell(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ActionRow::setActions(QWidget* screen, const Actions& actions)
{
    // With the screen as context object, these connections end when it is destroyed. A second call
    // would add connections, not replace the first ones.
    connect(this, &ActionRow::clicked, screen, actions.open);
    connect(this, &ActionRow::actionsRequested, screen,
            [screen, name = actions.menuName, menu = actions.menu](const QPoint& globalPos) {
                RecordRowMenu::present(screen, name, menu, globalPos);
            });
    connect(this, &ActionRow::deleteRequested, screen, actions.remove);
}

void ActionRow::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    Q_EMIT actionsRequested(DesktopSheetPresenter::contextMenuPosition(this, event));
}

void ActionRow::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Delete goes to the base class, while Delete on the number pad, which carries
    // KeypadModifier, still asks to delete.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        ClickableCell::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        Q_EMIT deleteRequested();
        return;
    case Qt::Key_Menu: {
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        Q_EMIT actionsRequested(DesktopSheetPresenter::contextMenuPosition(this, &menuKey));
        return;
    }
    default:
        ClickableCell::keyPressEvent(event);
    }
}
