/*
 * Compares each press with the one before by event timestamp and global position, then stores it,
 * so a triple click is judged link by link.
 */
#include "ui_kit/ClickBurst.h"

#include <QApplication>
#include <QMouseEvent>

bool ClickBurst::continues(const QMouseEvent* press)
{
    const QPoint at = press->globalPosition().toPoint();
    const quint64 time = press->timestamp();
    const bool continues = seen_ && time >= time_ &&
                           time - time_ < quint64(QApplication::doubleClickInterval()) &&
                           (at - at_).manhattanLength() <= QApplication::startDragDistance();
    time_ = time;
    at_ = at;
    seen_ = true;
    return continues;
}
