#pragma once

class QBoxLayout;
class QScrollArea;
class SegmentedControl;
class QWidget;

// The desktop look of the main window and of scrolling content columns.
namespace AppLayout {

constexpr int kMinimumWindowWidth = 800;
constexpr int kMinimumWindowHeight = 520;
constexpr int kReadableMaxWidth = 920;
constexpr int kReadableInset = 20;

// Title "Kivora" and the minimum size 800 x 520 (no maximum).
void configureWindow(QWidget* window);

// Puts `content` in `scroll` as a column that fills the visible width less
// `inset` on each side, never grows beyond `maxWidth`, stays centred, and
// scrolls vertically with 16 px above and 24 px below it.
void pinDesktopReadableWidth(QScrollArea* scroll, QWidget* content, int maxWidth = kReadableMaxWidth,
                             int inset = kReadableInset);

// Adds `widget` to `column` with `inset` px of room on its left and right.
void addInset(QBoxLayout* column, QWidget* widget, int inset = 16);

// The shared segmented look: titles in 15-px medium title colour whether
// selected or not; the selected segment a faint label-coloured background;
// the control keeps the width its titles need.
void styleSegmented(SegmentedControl* control);

// The filter look of a list's segmented control: in the light look the
// selected segment filled with the title colour under a white title, in the
// dark look the shared faint label-coloured segment under the title colour;
// the others in the label colour; follows the interface style.
void styleFilterSegmented(SegmentedControl* control);

} // namespace AppLayout
