#include "ui_kit/DesktopActivation.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace {

// Long enough for the property event to come back from the X server.
constexpr int kServerTimeWaitMs = 200;

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void showAndActivate(const QPointer<QWidget>& window, const std::function<void()>& show)
{
    if (!window) {
        return;
    }
    if (show) {
        show();
    }
    window->raise();
    window->activateWindow();
}

} // namespace

namespace DesktopActivation {

void activateForOutsideClick(QWidget* window, std::function<void()> show)
{
    QPointer<QWidget> target(window);
    xcb_connection_t* connection = x11Connection();
    if (!window || !connection) {
        showAndActivate(target, show);
        return;
    }
    // An empty append changes nothing but comes back as a property event
    // stamped with the server's time, which Qt then uses for the window's user
    // time and its request to be activated.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()), XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(connection);
    QTimer::singleShot(kServerTimeWaitMs, qApp, [target, show] { showAndActivate(target, show); });
}

void showAsBeforeMinimised(QWidget* window)
{
    if (window->isMinimized()) {
        xcb_connection_t* connection = x11Connection();
        if (connection && window->isVisible()) {
            // Asked of the window manager, which lifts the minimised state
            // alone and keeps the maximised or full-screen state it holds.
            // What Qt last heard from it can be a passing answer (Qt's own
            // minimising un-maximises and maximises again around it): asking
            // for that state would undo the maximising.
            xcb_map_window(connection, xcb_window_t(window->winId()));
            xcb_flush(connection);
        } else {
            // While minimised the widget keeps the maximised or full-screen
            // flag it had; only the minimised one goes.
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        }
    }
    window->show();
}

} // namespace DesktopActivation
