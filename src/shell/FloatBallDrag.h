#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>

class QWidget;

// Moves the float ball (the desktop window or its in-window stand-in) with the
// pointer while the left button holds it, and tells at the release whether
// that was a click or a drag (FloatBallGeometry::isClick).
class FloatBallDrag : public QObject {
    Q_OBJECT
public:
    explicit FloatBallDrag(QWidget* ball);

    bool isDragging() const { return dragging_; }
    // Where the ball stood when the press began.
    QPoint pressOrigin() const { return pressOrigin_; }

Q_SIGNALS:
    // Every left-button release that ends a press; the ball has moved with it.
    void released(bool isClick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(const QPointF& globalPos);

    QWidget* ball_;
    bool dragging_ = false;
    QPointF pressGlobal_;
    QPoint pressOrigin_;
};
