#pragma once

#include <functional>

class QScrollArea;
class QWidget;

// Keeps the control with the keys in view in a scrolling page: a field that
// takes the keys other than by a click (the first field of a screen that
// opens, Tab, a shortcut), and a field the teacher types into, is scrolled
// whole into view where it fits (a text area too, not only its cursor line);
// a click never scrolls, so nothing moves under the pointer.
namespace KeysInView {

void follow(QScrollArea* scroll);

// Runs `change`, which takes room from `window` (a band at its foot for a
// card), and keeps the control with the keys, or the current row of a list
// that has them, in view if it showed whole before: each list or page around
// it scrolls just far enough to show it again. Nothing scrolls when the keys
// are elsewhere or were already out of sight.
void keepThrough(QWidget* window, const std::function<void()>& change);

} // namespace KeysInView
