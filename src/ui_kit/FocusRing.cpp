#include "ui_kit/FocusRing.h"

#include "ui_kit/AppStyle.h"
#include "ui_kit/AppTheme.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <functional>

namespace {

constexpr qreal kDefaultRadius = 8;

// A text area takes the focus itself or on its viewport; the ring goes around the area.
QAbstractScrollArea* textArea(QWidget* focused)
{
    for (QWidget* candidate : {focused, focused->parentWidget()}) {
        if (qobject_cast<QTextEdit*>(candidate) || qobject_cast<QPlainTextEdit*>(candidate)) {
            return static_cast<QAbstractScrollArea*>(candidate);
        }
    }
    return nullptr;
}

bool isTextInput(QWidget* widget)
{
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)) {
        return true;
    }
    QAbstractScrollArea* area = textArea(widget);
    if (auto* text = qobject_cast<QTextEdit*>(area)) {
        return !text->isReadOnly();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(area)) {
        return !plain->isReadOnly();
    }
    return false;
}

QWidget* ringTarget(QWidget* focused)
{
    QAbstractScrollArea* area = textArea(focused);
    return area ? area : focused;
}

class FocusWatcher : public QObject {
public:
    using QObject::QObject;

    QPointer<FocusRing> ring;
    std::function<FocusRing*()> makeRing;

    void showAround(QWidget* widget)
    {
        givenBack_ = widget;
        if (widget && !widget->isWindow() && widget->window()->focusWidget() == widget) {
            ringAround(widget);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The last thing the teacher used decides whether a focus change
        // came from the keyboard: a dialog focusing its first button on
        // opening says "Tab" too.
        if (event->type() == QEvent::KeyPress) {
            fromKeyboard_ = true;
        } else if (event->type() == QEvent::MouseButtonPress) {
            fromKeyboard_ = false;
            givenBack_ = nullptr;
            // Working with the mouse again puts the ring away, except around
            // the field being typed in.
            QWidget* focused = QApplication::focusWidget();
            if (ring && ring->widget() && !(focused && isTextInput(focused))) {
                ring->setWidget(nullptr);
            }
        }
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isVisible()) {
                handle(widget, static_cast<QFocusEvent*>(event)->reason(), event->type() == QEvent::FocusIn);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void handle(QWidget* widget, Qt::FocusReason reason, bool in)
    {
        // A menu opening over the control, or its window losing the
        // activation, leaves the ring where it is.
        if (reason == Qt::PopupFocusReason || (!in && reason == Qt::ActiveWindowFocusReason)) {
            return;
        }
        // A click gives the focus before the press itself is delivered.
        if (reason == Qt::MouseFocusReason) {
            fromKeyboard_ = false;
        }
        if (!in) {
            if (ring && ring->widget() == ringTarget(widget)) {
                ring->setWidget(nullptr);
            }
            return;
        }
        if (widget != givenBack_) {
            givenBack_ = nullptr;
        }
        const bool wanted =
            (fromKeyboard_ || isTextInput(widget) || widget == givenBack_) && !widget->isWindow();
        if (wanted) {
            ringAround(widget);
        } else if (ring) {
            ring->setWidget(nullptr);
        }
    }

    void ringAround(QWidget* widget)
    {
        if (!ring) {
            ring = makeRing();
        }
        ring->setWidget(ringTarget(widget));
    }

    bool fromKeyboard_ = false;
    // The keys given back there: the window's activation that follows (the
    // click that closed an alert was a click) keeps the ring around it.
    QPointer<QWidget> givenBack_;
};

FocusWatcher*& watcher()
{
    static FocusWatcher* instance = nullptr;
    return instance;
}

} // namespace

FocusRing::FocusRing(QWidget* parent)
    : QFocusFrame(parent)
{
    setObjectName(QStringLiteral("focusRing"));
    // Its margins and its place above the control come from the program's
    // style, whichever style the application runs with.
    static auto* ringStyle = new AppStyle;
    setStyle(ringStyle);
    AppTheme::follow(this, [] {});
}

void FocusRing::install()
{
    if (watcher() || !qApp) {
        return;
    }
    watcher() = new FocusWatcher(qApp);
    watcher()->makeRing = [] { return new FocusRing; };
    qApp->installEventFilter(watcher());
}

FocusRing* FocusRing::current()
{
    FocusRing* ring = watcher() ? watcher()->ring.data() : nullptr;
    return ring && ring->widget() && ring->isVisible() ? ring : nullptr;
}

void FocusRing::showAround(QWidget* widget)
{
    if (watcher()) {
        watcher()->showAround(widget);
    }
}

QRectF FocusRing::strokeRect() const
{
    // A row as wide as its list draws the ring on its own edge, where the
    // list does not cut it off.
    const bool inside = widget() && widget()->property("focusRingInside").toBool();
    const qreal inset = inside ? outset + 1 : 1;
    // So does a control at the edge of what shows it (a list reaching the
    // window's edge, a chip in a strip as high as itself): all four sides show.
    QRect shown = rect();
    for (const QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        shown &= QRect(mapFrom(ancestor, QPoint(0, 0)), ancestor->size());
        if (ancestor->isWindow()) {
            break;
        }
    }
    return QRectF(shown).adjusted(inset, inset, -inset, -inset);
}

void FocusRing::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const QVariant asked = widget() ? widget()->property("focusRingRadius") : QVariant();
    const bool inside = widget() && widget()->property("focusRingInside").toBool();
    const qreal radius = (asked.isValid() ? asked.toReal() : kDefaultRadius) + (inside ? 0 : outset);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    ring.addRoundedRect(strokeRect(), radius, radius);
    painter.setPen(QPen(AppTheme::Colors::primary().color(), 2));
    painter.drawPath(ring);
}
