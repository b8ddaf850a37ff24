#pragma once

#include <QSize>

class QWidget;

// Where the main window opens: where the teacher left it (size, position and
// whether it was maximised), fitted into the available area of a screen that
// still exists; on the first start centred on that area; title bar included
// either way. On a screen smaller than the window's minimum of 800 x 520 the
// minimum is lowered to the screen.
namespace MainWindowPlacement {

constexpr const char* geometryKey = "kivora.window.geometry";

// 1280 x 800 or the available area less 10 % on each side, whichever is
// smaller, and never below the window's minimum of 800 x 520.
QSize firstStartSize(const QSize& available);

// Call once, before the window is first shown; the fitting is done again
// once it shows, when its title bar is known.
void restore(QWidget* window);
void save(const QWidget* window);

} // namespace MainWindowPlacement
