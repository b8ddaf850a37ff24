#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>

class MacFloatOverlayButton;
class QPoint;
class QWidget;

// Decides what a click on the float ball does and installs the ball: the
// desktop ball where the window system allows one, otherwise a round button
// inside the main window.
class MacFloatingAvatarController : public QObject {
    Q_OBJECT
public:
    static MacFloatingAvatarController& shared();
    MacFloatingAvatarController() = default;

    // Remembers `mainWindow` and installs the ball now and once more 0.45 s
    // later. Call after the main window is shown, and again whenever the
    // program becomes active.
    void attach(QWidget* mainWindow);
    void install(QWidget* window);
    // With the desktop ball, hides the program's windows when they show and
    // brings them back when they don't; the in-window button only brings back.
    void toggleMain();
    // Unhides, raises and activates the main window and the windows the ball hid.
    void showMain();
    void installOverlay(QWidget* window);
    QRectF restoredOverlayFrame(const QWidget* window) const;
    void tapOverlay();
    // Settles the in-window button inside the window and saves where it is.
    void dragOverlay();
    void orderFront();

    QWidget* mainWindow() const;
    QWidget* overlay() const;
    bool usingDesktopPanel() const { return usingDesktopPanel_; }

    static constexpr const char* originKey = "kivora.mac.float.overlay";

private:
    void useDesktopPanel();
    void showContextMenu(const QPoint& globalPos, QWidget* anchor);

    QPointer<QWidget> mainWindow_;
    QPointer<MacFloatOverlayButton> overlay_;
    bool usingDesktopPanel_ = false;
};
