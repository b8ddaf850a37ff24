#pragma once

#include <QPoint>
#include <QtGlobal>

class QMouseEvent;

// Tells the presses of one burst of clicks on one spot (a double or a triple
// click) from a fresh click, by time and place: the row or button under the
// pointer may change between them, so the window system's double click,
// which ends at the second press, cannot tell.
class ClickBurst {
public:
    // Whether `press` follows the last press seen here on the same spot
    // within a double click's time; it becomes the last press either way.
    bool continues(const QMouseEvent* press);

private:
    quint64 time_ = 0;
    QPoint at_;
    bool seen_ = false;
};
