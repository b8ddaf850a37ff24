/*
 * Installs the float ball and answers its clicks, menu and drags. attach schedules the
 * installation; install tries the desktop ball first and falls back to a button inside the main
 * window, and usingDesktopPanel_ tells the later calls which one is in use. Clicks on either end
 * in toggleMain, which hides windows only with the desktop ball, since the in-window button would
 * vanish along with its window.
 */
#include "shell/MacFloatingAvatarController.h"

#include "platform/UserDefaults.h"
#include "shell/FloatBallArtwork.h"
#include "shell/FloatBallGeometry.h"
#include "shell/FloatBallMenu.h"
#include "shell/MacFloatOverlayButton.h"
#include "shell/MacFloatPanel.h"
#include "ui_kit/DesktopActivation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int secondInstallDelayMs = 450;

} // namespace

MacFloatingAvatarController& MacFloatingAvatarController::shared()
{
    // Never destroyed, so it cannot outlive the application object.
    static auto* controller = new MacFloatingAvatarController;
    return *controller;
}

// Can be called repeatedly: a desktop ball already in use is only brought to the front, and an
// existing in-window button is kept. `mainWindow` must not be null.
void MacFloatingAvatarController::attach(QWidget* mainWindow)
{
    QWidget* window = mainWindow->window();
    // Closing the main window must only hide it, so the ball can bring it back.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    mainWindow_ = window;
    // Both tied to the window: once it is gone there is nothing to bring
    // the ball up for.
    QTimer::singleShot(0, window, [this, window] { install(window); });
    // If the first attempt ended with the in-window button, this one tries the desktop ball again,
    // and a success replaces the button.
    QTimer::singleShot(secondInstallDelayMs, window, [this, window] {
        if (usingDesktopPanel_) {
            MacFloatPanel::orderFront();
        } else {
            install(window);
        }
    });
}

void MacFloatingAvatarController::install(QWidget* window)
{
    if (usingDesktopPanel_) {
        MacFloatPanel::orderFront();
        return;
    }
    // The panel keeps the handler after this call returns, so it holds a QPointer, which turns
    // null if the controller is deleted.
    QPointer<MacFloatingAvatarController> self(this);
    const bool shown = MacFloatPanel::showWithClickHandler([self] {
        if (self) {
            self->toggleMain();
        }
    });
    if (shown) {
        useDesktopPanel();
    } else {
        installOverlay(window);
    }
}

void MacFloatingAvatarController::useDesktopPanel()
{
    usingDesktopPanel_ = true;
    if (overlay_) {
        // deleteLater waits for the event loop, so the button is hidden and forgotten at once;
        // otherwise both balls could show for a moment.
        overlay_->hide();
        overlay_->deleteLater();
        overlay_ = nullptr;
    }
    QPointer<MacFloatingAvatarController> self(this);
    MacFloatPanel::setContextMenuHandler([self](const QPoint& globalPos) {
        if (self) {
            self->showContextMenu(globalPos, nullptr);
        }
    });
    // The ball keeps the program reachable after its last window is closed.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    MacFloatPanel::orderFront();
    qInfo("Kivora float: using the desktop ball window");
}

void MacFloatingAvatarController::toggleMain()
{
    // isVisible is also true for a minimised window, but isHostVisible does not count those. With
    // the main window minimised and no other host on screen, a click therefore brings it back
    // instead of hiding it.
    if (usingDesktopPanel_ && mainWindow_ && mainWindow_->isVisible() && MacFloatPanel::isHostVisible()) {
        MacFloatPanel::hideHostWindows();
        // hideHostWindows skips windows under its area limit, such as one of 250 by 150 px (37500,
        // below 40000), so the main window is hidden here whatever its size.
        mainWindow_->hide();
        MacFloatPanel::orderFront();
        return;
    }
    showMain();
}

void MacFloatingAvatarController::showMain()
{
    if (!mainWindow_) {
        return;
    }
    // Comes before revealHostWindows, which brings back the windows the ball hid or, if there are
    // none, those still open. A main window that was closed earlier is in neither group until it
    // is shown here.
    DesktopActivation::showAsBeforeMinimised(mainWindow_);
    // Brings back the windows in order, a dialog above the window it belongs
    // to; an open window-modal dialog keeps the activation, else the main
    // window takes it.
    MacFloatPanel::revealHostWindows();
    if (!QApplication::activeModalWidget() || !QApplication::activeModalWidget()->isVisible()) {
        mainWindow_->raise();
        mainWindow_->activateWindow();
    }
    MacFloatPanel::orderFront();
}

void MacFloatingAvatarController::installOverlay(QWidget* window)
{
    // install can run many times, and one button is enough.
    if (overlay_) {
        return;
    }
    // The window owns the button, and overlay_ becomes null by itself when the window deletes it.
    auto* button = new MacFloatOverlayButton(FloatBallArtwork::icon(), window);
    button->setGeometry(restoredOverlayFrame(window).toRect());
    connect(button, &QAbstractButton::clicked, this, &MacFloatingAvatarController::tapOverlay);
    connect(button, &MacFloatOverlayButton::dragFinished, this, &MacFloatingAvatarController::dragOverlay);
    connect(button, &QWidget::customContextMenuRequested, this,
            [this, button](const QPoint& pos) { showContextMenu(button->mapToGlobal(pos), button); });
    button->show();
    button->raise();
    overlay_ = button;
    qInfo("Kivora float: using the round button inside the main window instead");
}

QRectF MacFloatingAvatarController::restoredOverlayFrame(const QWidget* window) const
{
    return FloatBallGeometry::overlayFrame(QSizeF(window->size()),
                                           UserDefaults::standard().string(QLatin1String(originKey)));
}

void MacFloatingAvatarController::tapOverlay()
{
    toggleMain();
    // showMain raises the main window and the desktop ball only, so the in-window button is raised
    // here.
    orderFront();
}

void MacFloatingAvatarController::dragOverlay()
{
    if (!overlay_ || !mainWindow_) {
        return;
    }
    // Both values are in the parent window's coordinates. The corrected origin is the one saved,
    // not the point where the pointer let go.
    const QPointF origin = FloatBallGeometry::clampOverlayOrigin(QPointF(overlay_->pos()),
                                                                 QSizeF(overlay_->parentWidget()->size()));
    overlay_->move(origin.toPoint());
    UserDefaults::standard().setValue(QLatin1String(originKey),
                                      FloatBallGeometry::formatOverlayOrigin(origin));
}

// Does nothing until a ball of either kind is installed.
void MacFloatingAvatarController::orderFront()
{
    if (usingDesktopPanel_) {
        MacFloatPanel::orderFront();
    } else if (overlay_ && mainWindow_) {
        overlay_->raise();
        overlay_->show();
    }
}

QWidget* MacFloatingAvatarController::mainWindow() const
{
    return mainWindow_;
}

QWidget* MacFloatingAvatarController::overlay() const
{
    return overlay_;
}

// Serves both balls: the desktop one passes a null anchor, the in-window one its button. The
// action given to the menu is showMain, not toggleMain, so choosing it never hides the windows.
void MacFloatingAvatarController::showContextMenu(const QPoint& globalPos, QWidget* anchor)
{
    QPointer<MacFloatingAvatarController> self(this);
    FloatBallMenu::popup(globalPos, anchor, [self] {
        if (self) {
            self->showMain();
        }
    });
}
