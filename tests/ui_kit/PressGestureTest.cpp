/*
 * Sends made-up mouse events to a widget with a PressGesture on it and compares the signals that
 * come out, in order, with a list of log lines. Each case holds options, steps and expected lines;
 * sendGestureStep turns a step into an event or a wait, and the connected lambdas write down each
 * signal with its points. Widget, gesture and log are made anew for each case, so no press carries
 * over into the next. The waits pass in real time, so the hold must stay well above the long press
 * time.
 */
#include "ui_kit/PressGesture.h"

#include "UiKitTest.h"

#include <QMouseEvent>
#include <QStringList>

namespace {

// One step of a gesture on a 100 × 100 widget: a press, move or release at
// (x, y), or a wait.
struct GestureStep {
    // The first four values index the `types` table in sendGestureStep, so both orders must match.
    // Wait has no event and stays last.
    enum Kind { Press, Move, Release, DoubleClick, Wait } kind;
    // For a Wait this is the time in milliseconds, and the other members are not read.
    int x = 0;
    int y = 0;
    // For a Move, the button held down meanwhile; the event itself then names none.
    Qt::MouseButton button = Qt::LeftButton;
};

void sendGestureStep(QWidget* widget, const GestureStep& step)
{
    // Must return before the table is read, as Wait would index one past its end.
    if (step.kind == GestureStep::Wait) {
        QTest::qWait(step.x);
        return;
    }
    static const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseMove,
                                         QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick};
    const QPointF pos(step.x, step.y);
    // Qt's own convention: a move has no button that caused it but lists those held, while a
    // release names its button, which no longer counts as held.
    const Qt::MouseButton button = step.kind == GestureStep::Move ? Qt::NoButton : step.button;
    const Qt::MouseButtons held =
        step.kind == GestureStep::Release ? Qt::NoButton : Qt::MouseButtons(step.button);
    QMouseEvent event(types[step.kind], pos, widget->mapToGlobal(pos), button, held, Qt::NoModifier);
    // Delivered at once and to this widget whatever the position, so a point such as 150,10
    // outside the 100 × 100 area still reaches it, as it does while a pressed widget holds the
    // mouse.
    QApplication::sendEvent(widget, &event);
}

QString gesturePointText(const QPoint& point)
{
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

} // namespace

class PressGestureTest : public UiKitTest {};

TEST_F(PressGestureTest, ReadsPressesAsClicksLongPressesAndDrags)
{
    using S = GestureStep;
    // No drag distance is given here, and in these cases even a move from 10 to 150 starts no
    // drag.
    const PressGesture::Options timed{.longPressMs = 40};
    // The distance itself already counts as a drag: from 10,10 a move to 20,10 starts one, a move
    // to 15,10 does not.
    const PressGesture::Options dragging{.longPressMs = 40, .dragDistance = 10};
    // The right press is reported as long without any wait, and its release then logs nothing,
    // whereas a held left press ends in heldReleased.
    const PressGesture::Options rightClicks{.longPressMs = 40, .rightPressLongPresses = true};
    const S hold{S::Wait, 150};
    struct Case {
        const char* name;
        PressGesture::Options options;
        QList<S> steps;
        QStringList expected;
    };
    // The points differ by signal: a long press reports where the pointer is by then (12,10 after
    // a small move), a drag where the press began (10,10 although the move went to 20,10).
    const QList<Case> cases = {
        {"a short press is a click",
         timed,
         {{S::Press, 10, 10}, {S::Release, 12, 12}},
         {"pressed 10,10", "clicked 10,10 12,12"}},
        {"both presses of a quick double click are clicks",
         timed,
         {{S::Press, 10, 10}, {S::Release, 10, 10}, {S::DoubleClick, 10, 10}, {S::Release, 10, 10}},
         {"pressed 10,10", "clicked 10,10 10,10", "pressed 10,10", "clicked 10,10 10,10"}},
        {"a held press is a long press, its release no click",
         timed,
         {{S::Press, 10, 10}, hold, {S::Release, 10, 10}},
         {"pressed 10,10", "long 10,10", "heldReleased 10,10"}},
        {"the moves after a long press are reported",
         timed,
         {{S::Press, 10, 10}, {S::Move, 12, 10}, hold, {S::Move, 150, 30}, {S::Release, 150, 30}},
         {"pressed 10,10", "long 12,10", "heldMoved 150,30", "heldReleased 150,30"}},
        {"no long press while the pointer is off the widget",
         timed,
         {{S::Press, 10, 10}, {S::Move, 150, 10}, hold, {S::Release, 150, 10}},
         {"pressed 10,10", "clicked 10,10 150,10"}},
        {"a move within the distance keeps the click",
         dragging,
         {{S::Press, 10, 10}, {S::Move, 15, 10}, {S::Release, 15, 10}},
         {"pressed 10,10", "clicked 10,10 15,10"}},
        {"a move past the distance starts a drag and lets the press go",
         dragging,
         {{S::Press, 10, 10}, {S::Move, 20, 10}, hold, {S::Release, 20, 10}},
         {"pressed 10,10", "drag 10,10"}},
        {"a long press may still become a drag",
         dragging,
         {{S::Press, 10, 10}, hold, {S::Move, 40, 10}, {S::Release, 40, 10}},
         {"pressed 10,10", "long 10,10", "drag 10,10"}},
        {"without a long press time a held press is a click",
         {},
         {{S::Press, 10, 10}, hold, {S::Release, 10, 10}},
         {"pressed 10,10", "clicked 10,10 10,10"}},
        {"a right press is a long press at once when asked",
         rightClicks,
         {{S::Press, 10, 10, Qt::RightButton}, {S::Release, 10, 10, Qt::RightButton}},
         {"pressed 10,10", "long 10,10"}},
        {"otherwise the right button is left alone",
         timed,
         {{S::Press, 10, 10, Qt::RightButton}, hold, {S::Release, 10, 10, Qt::RightButton}},
         {}},
    };
    for (const Case& c : cases) {
        // A child of the window, but destroyed at the end of each round, which also takes it off
        // the window's list of children, so it is not deleted twice.
        QWidget widget(window());
        widget.setGeometry(0, 0, 100, 100);
        auto* gesture = new PressGesture(&widget, c.options);
        QStringList log;
        // Makes one slot for each signal with a single point. `what` is kept as a bare pointer, so
        // it has to be a string literal or something else that outlives the connection.
        auto record = [&log](const char* what) {
            return [&log, what](const QPoint& pos) {
                log << QString::fromLatin1(what) + ' ' + gesturePointText(pos);
            };
        };
        QObject::connect(gesture, &PressGesture::pressed, record("pressed"));
        QObject::connect(gesture, &PressGesture::longPressed, record("long"));
        QObject::connect(gesture, &PressGesture::dragStarted, record("drag"));
        QObject::connect(gesture, &PressGesture::heldMoved, record("heldMoved"));
        QObject::connect(gesture, &PressGesture::heldReleased, record("heldReleased"));
        // This signal carries two points, the press and the release, so `record` does not fit it.
        QObject::connect(gesture, &PressGesture::clicked, [&log](const QPoint& press, const QPoint& release) {
            log << QStringLiteral("clicked ") + gesturePointText(press) + ' ' + gesturePointText(release);
        });
        for (const S& step : c.steps) {
            sendGestureStep(&widget, step);
        }
        EXPECT_EQ(log, c.expected) << c.name;
    }
}
