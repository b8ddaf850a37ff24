#include "ui_kit/KeysInView.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextEdit>

namespace {

const char* const kFollowed = "kivoraKeysInView";

bool takesTyping(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// The followed page around `widget`, whose viewport can show it whole.
QScrollArea* pageAround(QWidget* widget)
{
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(parent);
        if (scroll && scroll->property(kFollowed).toBool() && scroll->widget() &&
            scroll->widget()->isAncestorOf(widget)) {
            return widget->height() <= scroll->viewport()->height() ? scroll : nullptr;
        }
    }
    return nullptr;
}

bool shownWhole(const QScrollArea* scroll, const QWidget* widget)
{
    const QRect shown(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
    return scroll->viewport()->rect().contains(shown);
}

// One for the application: it sees the focus and the keys of every page.
class Follower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::OtherFocusReason || reason == Qt::ShortcutFocusReason) {
                bringIntoView(qobject_cast<QWidget*>(watched));
            }
        } else if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty()) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget == QApplication::focusWidget() && takesTyping(widget)) {
                bringIntoView(widget);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void bringIntoView(QWidget* widget)
    {
        if (!widget) {
            return;
        }
        if (QScrollArea* scroll = pageAround(widget); scroll && !shownWhole(scroll, widget)) {
            scroll->ensureWidgetVisible(widget);
        }
    }
};

} // namespace

namespace KeysInView {

void follow(QScrollArea* scroll)
{
    static QPointer<Follower> follower;
    if (!follower) {
        follower = new Follower(qApp);
        qApp->installEventFilter(follower);
    }
    scroll->setProperty(kFollowed, true);
}

} // namespace KeysInView
