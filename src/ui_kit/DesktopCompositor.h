#pragma once

// Whether a window with a translucent background shows see-through, smooth
// edges: on an X display only while a compositing manager runs; elsewhere
// (Wayland, which always composites, or the offscreen platform) always.
namespace DesktopCompositor {

bool showsTranslucentWindows();

} // namespace DesktopCompositor
