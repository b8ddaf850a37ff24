#pragma once

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QTimer;
class QWidget;

// Reads the left-button presses on a widget as clicks, long presses and
// drags, in place of the widget's own mouse handlers. A press held
// `longPressMs` with the pointer still on the widget is a long press; a move
// of `dragDistance` or more from the press starts a drag (also after a long
// press) and lets the press go; a release that ended neither is a click.
// Positions are in the widget's coordinates.
class PressGesture : public QObject {
    Q_OBJECT
public:
    struct Options {
        // 0: no long press.
        int longPressMs = 0;
        // 0: moving never starts a drag.
        int dragDistance = 0;
        // A right-button press is a long press at once.
        bool rightPressLongPresses = false;
    };

    PressGesture(QWidget* widget, Options options);

    void setLongPressMs(int ms);
    // Lets the current press go: no long press, drag or click follows.
    void cancel();

Q_SIGNALS:
    void pressed(const QPoint& pos);
    // `pos` is where the pointer is when the press has been held long enough.
    void longPressed(const QPoint& pos);
    void dragStarted(const QPoint& pressPos);
    void clicked(const QPoint& pressPos, const QPoint& releasePos);
    // The moves and the release of a press after its long press.
    void heldMoved(const QPoint& pos);
    void heldReleased(const QPoint& pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool press(QMouseEvent* event);
    bool move(QMouseEvent* event);
    bool release(QMouseEvent* event);
    void holdLongEnough();

    QWidget* widget_;
    Options options_;
    QTimer* longPress_;
    bool pressing_ = false;
    bool longPressed_ = false;
    QPoint pressPos_;
    QPoint lastPos_;
};
