/*
 * Builds the ball's context menu, with one action to show the main window and one to quit, and
 * pops it up without waiting for a choice.
 */
#include "shell/FloatBallMenu.h"

#include "shell/ApplicationQuit.h"

#include <QMenu>

QMenu* FloatBallMenu::popup(const QPoint& globalPos, QWidget* anchor, std::function<void()> showMainWindow)
{
    // Parented so that window systems placing pop-ups relative to a window (Wayland) can.
    auto* menu = new QMenu(anchor);
    menu->setObjectName(QStringLiteral("floatBallMenu"));
    // Closing deletes the menu, so the returned pointer must not be used after that; the
    // connections below have the menu as their context and end with it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* show = menu->addAction(QStringLiteral("显示主窗口"));
    show->setObjectName(QStringLiteral("floatShowMainAction"));
    QObject::connect(show, &QAction::triggered, menu, std::move(showMainWindow));
    QAction* quit = menu->addAction(QStringLiteral("退出"));
    quit->setObjectName(QStringLiteral("floatQuitAction"));
    QObject::connect(quit, &QAction::triggered, menu, &ApplicationQuit::request);
    menu->popup(globalPos);
    return menu;
}
