/*
 * Shows a busy cursor until the returned function or a timer ends it, whichever comes first.
 */
#include "ui_kit/BusyPointer.h"

#include <QApplication>
#include <QTimer>
#include <memory>

namespace BusyPointer {

std::function<void()> start(int limitMs)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Shared by the timer's copy and the caller's. Override cursors form a stack, so a second
    // restore could remove one set elsewhere.
    auto ended = std::make_shared<bool>(false);
    std::function<void()> end = [ended] {
        if (!*ended) {
            *ended = true;
            QApplication::restoreOverrideCursor();
        }
    };
    QTimer::singleShot(limitMs, qApp, end);
    return end;
}

} // namespace BusyPointer
