#include "shell/FloatBallMenu.h"

#include "storage/SQLiteDatabase.h"

#include <QCoreApplication>
#include <QMenu>

QMenu* FloatBallMenu::popup(const QPoint& globalPos, QWidget* anchor, std::function<void()> showMainWindow)
{
    // Parented so that window systems placing pop-ups relative to a window (Wayland) can.
    auto* menu = new QMenu(anchor);
    menu->setObjectName(QStringLiteral("floatBallMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* show = menu->addAction(QStringLiteral("显示主窗口"));
    show->setObjectName(QStringLiteral("floatShowMainAction"));
    QObject::connect(show, &QAction::triggered, menu, std::move(showMainWindow));
    QAction* quit = menu->addAction(QStringLiteral("退出"));
    quit->setObjectName(QStringLiteral("floatQuitAction"));
    QObject::connect(quit, &QAction::triggered, menu, &FloatBallMenu::quitApplication);
    menu->popup(globalPos);
    return menu;
}

void FloatBallMenu::quitApplication()
{
    SQLiteDatabase::shared().releaseForSuspend();
    QCoreApplication::quit();
}
