#pragma once

#include <QRect>

class QWidget;

// Where popups (menus, popovers, option lists) open: inside the window they
// belong to, never past its edges or over its title bar. A popup larger than
// its window (a menu of the small float ball) stays on the screen instead.
namespace PopupPlacement {

// The region, in global coordinates, that popups of `owner` stay in.
QRect area(const QWidget* owner, const QSize& popupSize);

// The top-left corner for a popup of `size` beside `anchor` (global): below
// it, or above it when there is no room below, else over its middle; starting
// at the anchor's left edge, or ending at its right edge when there is no
// room to the right (a point anchor opens a menu to the left of the pointer);
// or, with `centred`, centred on the anchor. Always inside `area` as far as
// the size allows.
QPoint beside(const QSize& size, const QRect& anchor, const QRect& area, bool centred = false);

// Keeps every menu opened from a window inside that window (shifting it
// in); once is enough. Menus opened through DesktopSheetPresenter are placed
// beside their pointer or button before they show.
void install();

} // namespace PopupPlacement
