#include "ui_kit/SingleClickRemoval.h"

#include "ui_kit/ClickBurst.h"

#include <QAbstractButton>
#include <QMouseEvent>

namespace {

// Drops every press after the first of a burst of clicks on one spot (the
// second of a double click, the third of a triple click) and the release that
// ends it, so the button is never pressed by it and its row's list sees no
// click either. The burst is followed across every guarded button, as the
// button under the pointer changes within it.
class BurstFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        static ClickBurst burst;
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            const bool repeated = burst.continues(static_cast<QMouseEvent*>(event));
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
    button->setFocusPolicy(Qt::FocusPolicy(button->focusPolicy() & ~Qt::ClickFocus));
    button->installEventFilter(new BurstFilter(button));
}

} // namespace SingleClickRemoval
