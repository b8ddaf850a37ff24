/*
 * Turns one widget's mouse events into signals for presses, clicks, long presses and drags. As an
 * event filter it sees the events first and passes them to press(), move() and release(), which
 * share pressing_, longPressed_ and the two positions. A left press ends as a click, as a drag,
 * or, once holdLongEnough() has run, as a held release.
 */
#include "ui_kit/PressGesture.h"

#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

PressGesture::PressGesture(QWidget* widget, Options options)
    : QObject(widget)
    , widget_(widget)
    , options_(options)
    , longPress_(new QTimer(this))
{
    longPress_->setObjectName(QStringLiteral("longPressTimer"));
    longPress_->setSingleShot(true);
    longPress_->setInterval(options.longPressMs);
    connect(longPress_, &QTimer::timeout, this, &PressGesture::holdLongEnough);
    widget->installEventFilter(this);
}

// With 0, later presses no longer start the timer.
void PressGesture::setLongPressMs(int ms)
{
    options_.longPressMs = ms;
    longPress_->setInterval(ms);
}

void PressGesture::cancel()
{
    longPress_->stop();
    pressing_ = false;
    longPressed_ = false;
}

// Returning true keeps the event from the widget's own handlers.
bool PressGesture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget_) {
        return false;
    }
    switch (event->type()) {
    // The second press of a quick double click comes as a double click: it is
    // a press like the first, as QWidget's own handler treats it.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return press(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return move(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return release(static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

bool PressGesture::press(QMouseEvent* event)
{
    const bool right = event->button() == Qt::RightButton && options_.rightPressLongPresses;
    if (event->button() != Qt::LeftButton && !right) {
        return false;
    }
    cancel();
    pressPos_ = lastPos_ = event->position().toPoint();
    Q_EMIT pressed(pressPos_);
    // A right press counts as a long press at once and leaves pressing_ unset, so its release
    // emits nothing.
    if (right) {
        Q_EMIT longPressed(pressPos_);
        return true;
    }
    pressing_ = true;
    if (options_.longPressMs > 0) {
        longPress_->start();
    }
    return true;
}

bool PressGesture::move(QMouseEvent* event)
{
    if (!pressing_) {
        return false;
    }
    lastPos_ = event->position().toPoint();
    // The distance is the sum of both axes: with a limit of 10, 6 px across and 4 down start a
    // drag, even after a long press. cancel() comes first, so the later release is no click.
    if (options_.dragDistance > 0 && (lastPos_ - pressPos_).manhattanLength() >= options_.dragDistance) {
        cancel();
        Q_EMIT dragStarted(pressPos_);
    } else if (longPressed_) {
        Q_EMIT heldMoved(lastPos_);
    }
    return true;
}

bool PressGesture::release(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return event->button() == Qt::RightButton && options_.rightPressLongPresses;
    }
    // Copied because cancel() clears both flags; it runs before the signals so their handlers find
    // the gesture at rest.
    const bool wasPressing = pressing_;
    const bool wasLongPressed = longPressed_;
    cancel();
    const QPoint pos = event->position().toPoint();
    if (wasLongPressed) {
        Q_EMIT heldReleased(pos);
    } else if (wasPressing) {
        Q_EMIT clicked(pressPos_, pos);
    }
    return true;
}

void PressGesture::holdLongEnough()
{
    // Like a button, a press whose pointer has left the widget waits for its release.
    if (!pressing_ || !widget_->rect().contains(lastPos_)) {
        // The timer is not started again, so this press can still end as a click but no longer as
        // a long press.
        return;
    }
    longPressed_ = true;
    Q_EMIT longPressed(lastPos_);
}
