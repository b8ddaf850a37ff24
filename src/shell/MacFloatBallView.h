#pragma once

#include <QPixmap>
#include <QWidget>

class FloatBallDrag;

// The 40 px ball window that floats above every other window. It never takes
// the keyboard focus and moves with the pointer while the left button drags it.
class MacFloatBallView : public QWidget {
    Q_OBJECT
public:
    explicit MacFloatBallView(const QPixmap& icon);

    // Smooth, see-through round edge where the desktop draws translucent
    // windows; a one-bit round mask on an X display without a compositing
    // manager, since the corners would otherwise show black. Checked again at every show, as a
    // compositor may start or stop while the program runs.
    void refreshEdge();
    bool hasSmoothEdge() const { return mask().isEmpty(); }

Q_SIGNALS:
    // Every left-button release; `isClick` when the pointer moved less than 6 px.
    void released(bool isClick);
    // A move not made by dragging the ball (the window manager's, or a placement).
    void moved();
    void contextMenuRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPixmap icon_;
    FloatBallDrag* drag_ = nullptr;
};
