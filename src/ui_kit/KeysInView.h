#pragma once

class QScrollArea;

// Keeps the control with the keys in view in a scrolling page: a field that
// takes the keys other than by a click (the first field of a screen that
// opens, a shortcut), and a field the teacher types into, is scrolled into
// view. Tab already scrolls so; a click never scrolls, so nothing moves under
// the pointer.
namespace KeysInView {

void follow(QScrollArea* scroll);

} // namespace KeysInView
