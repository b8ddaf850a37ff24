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
    static QMenu* popup(const QPoint& globalPos, QWidget* anchor, std::function<void()> showMainWindow);
    // Writes the database's log back and closes it, then ends the program.
    static void quitApplication();
};
