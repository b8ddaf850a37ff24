#include "ui_kit/SingleClickRemoval.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

namespace {

// The last press on any guarded button: the row under the pointer changes
// between the presses of one burst, so the burst is told by time and place.
struct LastPress {
    quint64 time = 0;
    QPoint at;
    bool seen = false;
};

LastPress& lastPress()
{
    static LastPress press;
    return press;
}

// Whether `press` follows the last one on the same spot within a double
// click's time; it becomes the last one either way.
bool continuesABurst(const QMouseEvent* press)
{
    LastPress& last = lastPress();
    const QPoint at = press->globalPosition().toPoint();
    const bool continues = last.seen && press->timestamp() >= last.time &&
                           press->timestamp() - last.time < quint64(QApplication::doubleClickInterval()) &&
                           (at - last.at).manhattanLength() <= QApplication::startDragDistance();
    last = {press->timestamp(), at, true};
    return continues;
}

// Drops every press after the first of a burst of clicks on one spot (the
// second of a double click, the third of a triple click) and the release that
// ends it, so the button is never pressed by it and its row's list sees no
// click either.
class BurstFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            const bool repeated = continuesABurst(static_cast<QMouseEvent*>(event));
            if (repeated || type == QEvent::MouseButtonDblClick) {
                droppingRelease_ = true;
                return true;
            }
        }
        if (type == QEvent::MouseButtonRelease && droppingRelease_) {
            droppingRelease_ = false;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool droppingRelease_ = false;
};

} // namespace

namespace SingleClickRemoval {

void guard(QAbstractButton* button)
{
    button->installEventFilter(new BurstFilter(button));
}

} // namespace SingleClickRemoval
