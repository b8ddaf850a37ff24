#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where the kit's window-modal dialogs (alerts, sheets, file dialogs) sit:
// centred on the window that opened them and inside it, so the window they
// block never hides them. They follow that window when it moves or changes
// size and go back to their place when moved away. (Qt itself hands the
// focus, and so the front, to them when the teacher chooses the window they
// block.)
namespace ModalPlacement {

// Free space kept between a dialog and the edges of its window.
constexpr int kMargin = 16;

// The area a dialog over `owner` stays in, in global coordinates: the
// owner's window (title bar excluded; past any dialogs, the window they were
// opened from) less the margin, inside the screen's available area. A window
// too small for the margin gives its whole area.
QRect room(const QWidget* owner);

// `wanted` made small enough for room(owner) (as far as `minimum` allows).
QSize fitted(const QSize& wanted, const QWidget* owner, const QSize& minimum = QSize(0, 0));

// The top-left corner (frame included) that centres `dialog` on its owner
// window, kept inside room() as far as the dialog's size allows.
QPoint centredPosition(const QWidget* dialog);

// Keeps the top-level `dialog` (whose parent is the owner window) in place
// from now on.
void attach(QWidget* dialog);

} // namespace ModalPlacement
