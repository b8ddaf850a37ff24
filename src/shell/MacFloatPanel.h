#pragma once

#include <functional>

class QPoint;

// The desktop float ball: a frameless, always-on-top window that never takes
// the focus, and the hiding and revealing of the program's own large windows
// (the host windows). Class methods only; main thread only.
class MacFloatPanel {
public:
    using ClickHandler = std::function<void()>;
    using MenuHandler = std::function<void(const QPoint& globalPos)>;

    // Keeps `handler` as the click action and shows the ball, creating it on
    // the first call. False when the window system cannot float a window
    // (a Wayland session, no screen).
    static bool showWithClickHandler(ClickHandler handler);
    // The ball's right-click menu.
    static void setContextMenuHandler(MenuHandler handler);
    static void orderFront();
    static bool isHostVisible();
    static void hideHostWindows();
    static void revealHostWindows();

    // Destroys the ball and forgets every setting, as if never shown.
    static void resetForTesting();
    // Makes the next shows fail as on a Wayland session, until the next reset.
    static void makeUnavailableForTesting();

    // The stored ball origin, bottom-left based.
    static constexpr const char* positionKey = "kivora.mac.float.panel";
};
