#include "ui_kit/SingleClickRemoval.h"

#include <QAbstractButton>
#include <QEvent>

namespace {

// Drops the second press of a double click and the release that ends it, so
// the button is never pressed by it and its row's list sees no click either.
class SecondClickFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            droppingRelease_ = true;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && droppingRelease_) {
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
    button->installEventFilter(new SecondClickFilter(button));
}

} // namespace SingleClickRemoval
