#pragma once

#include <functional>

class QAbstractScrollArea;
class QScrollArea;
class QWidget;

// Keeps the control with the keys in view in a scrolling page: a field that
// takes the keys other than by a click (the first field of a screen that
// opens, Tab, a shortcut), and a field the teacher types into, is scrolled
// whole into view where it fits (a text area too, not only its cursor line);
// a click never scrolls, so nothing moves under the pointer.
namespace KeysInView {

// Also keeps what has the keys in view as the page gets smaller (keepThroughResizes).
void follow(QScrollArea* scroll);

// Keeps the control with the keys inside `area` (a field over one of its
// rows, a page's field), or the current row of a list that has them itself,
// in view when the area gets smaller with its window, if it showed whole
// before: the area scrolls just far enough to show it again, so what she
// types next she sees.
void keepThroughResizes(QAbstractScrollArea* area);

// Runs `change`, which takes room from `window` (a band at its foot for a
// card), and keeps the control with the keys, or the current row of a list
// that has them, in view if it showed whole before: each list or page around
// it scrolls just far enough to show it again. Nothing scrolls when the keys
// are elsewhere or were already out of sight.
void keepThrough(QWidget* window, const std::function<void()>& change);

} // namespace KeysInView
