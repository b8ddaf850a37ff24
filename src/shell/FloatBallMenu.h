#pragma once

#include <functional>

class QMenu;
class QPoint;
class QWidget;

// The ball's right-click menu. Linux has no Dock to bring a closed window back
// or to quit from, so the ball offers both.
class FloatBallMenu {
public:
    // Pops the menu up at `globalPos` for `anchor` (may be null); it deletes
    // itself when closed.
    // "退出" quits through ApplicationQuit, asking open editors first.
    static QMenu* popup(const QPoint& globalPos, QWidget* anchor, std::function<void()> showMainWindow);
};
