#pragma once

// Whether a compositing manager runs on the X display, so that a window with
// a translucent background shows smooth, see-through edges. False on every
// other platform (offscreen, Wayland), where no one asks.
namespace DesktopCompositor {

bool isRunning();

} // namespace DesktopCompositor
