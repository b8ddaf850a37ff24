#pragma once

#include <functional>

class QWidget;

// Brings a window forward for a click the teacher made outside the program,
// on a desktop notification. The window manager weighs a request to activate
// by the time of the program's last input, which is older than that click,
// and would leave the window behind the program used last; on an X display
// the program first learns the server's time of now.
namespace DesktopActivation {

// Runs `show` (which shows `window` again where hidden), then raises and
// activates `window`.
void activateForOutsideClick(QWidget* window, std::function<void()> show);

// Shows `window` again; a minimised one comes back in the state it had
// before (maximised, full screen or at its own size), which showNormal()
// would lose.
void showAsBeforeMinimised(QWidget* window);

} // namespace DesktopActivation
