/*
 * Turns mouse events on the ball into moves and a released signal by filtering the ball's events.
 * A left press records the positions of pointer and ball, moves are measured from those two
 * values, and the release makes a last move before it reports click or drag.
 */
#include "shell/FloatBallDrag.h"

#include "shell/FloatBallGeometry.h"

#include <QMouseEvent>
#include <QWidget>

FloatBallDrag::FloatBallDrag(QWidget* ball)
    : QObject(ball)
    , ball_(ball)
{
    ball->installEventFilter(this);
}

void FloatBallDrag::follow(const QPointF& globalPos)
{
    // Measured from the press rather than from the last event, so rounding does not add up. Global
    // positions are needed because the ball's local coordinates move along with it.
    ball_->move(pressOrigin_ + (globalPos - pressGlobal_).toPoint());
}

bool FloatBallDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ball_) {
        return false;
    }
    switch (event->type()) {
    // The second press of a quick double click comes as a double click; it
    // picks the ball up like the first.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            return false;
        }
        dragging_ = true;
        pressGlobal_ = mouse->globalPosition();
        pressOrigin_ = ball_->pos();
        return true;
    }
    case QEvent::MouseMove:
        if (dragging_) {
            follow(static_cast<QMouseEvent*>(event)->globalPosition());
        }
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!dragging_ || mouse->button() != Qt::LeftButton) {
            return false;
        }
        follow(mouse->globalPosition());
        // Cleared before the signal so that a slot sees isDragging() false; pressOrigin() still
        // holds the start.
        dragging_ = false;
        Q_EMIT released(FloatBallGeometry::isClick(pressGlobal_, mouse->globalPosition()));
        return true;
    }
    default:
        return false;
    }
}
