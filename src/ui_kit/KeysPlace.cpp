#include "ui_kit/KeysPlace.h"

#include "ui_kit/FormFocus.h"
#include "ui_kit/ViewController.h"

namespace {

bool takesKeys(const QWidget* widget)
{
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

// Not put away: rows a list has just made may still wait to be shown.
bool standsIn(const QWidget* screen, const QWidget* widget)
{
    for (; widget && widget != screen; widget = widget->parentWidget()) {
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            return false;
        }
    }
    return widget == screen;
}

// The widgets of `screen` like `kind` named `name` that take the keys, in the
// order they were made in, which is the order of the rows that hold them.
QList<QWidget*> likesIn(const QWidget* screen, const QByteArray& kind, const QString& name)
{
    QList<QWidget*> likes;
    for (QWidget* widget : screen->findChildren<QWidget*>(name)) {
        if (kind == widget->metaObject()->className() && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) && standsIn(screen, widget)) {
            likes.append(widget);
        }
    }
    return likes;
}

} // namespace

KeysPlace KeysPlace::of(QWidget* widget)
{
    KeysPlace place;
    ViewController* screen = ViewController::owning(widget);
    if (!screen || widget == screen) {
        return place;
    }
    place.widget_ = widget;
    place.screen_ = screen;
    place.kind_ = widget->metaObject()->className();
    place.name_ = widget->objectName();
    place.rank_ = int(likesIn(screen, place.kind_, place.name_).indexOf(widget));
    for (QWidget* holder = widget->parentWidget(); holder && holder != screen;
         holder = holder->parentWidget()) {
        place.holders_.append(holder);
    }
    return place;
}

ViewController* KeysPlace::screen() const
{
    return qobject_cast<ViewController*>(screen_.data());
}

bool KeysPlace::wasLeft() const
{
    return screen_ && screen_->isVisible() && (!widget_ || !widget_->isVisible());
}

bool KeysPlace::takeKeys() const
{
    if (!screen_ || !screen_->isVisible()) {
        return false;
    }
    QWidget* target = likeInPlace();
    if (!target) {
        target = nearestHolder();
    }
    if (target) {
        target->setFocus(Qt::OtherFocusReason);
    } else {
        FormFocus::focusFirstStop(screen_);
    }
    return true;
}

// The like at the same rank now, the row that moved up into the place; the
// last one where the place was the last.
QWidget* KeysPlace::likeInPlace() const
{
    if (rank_ < 0) {
        return nullptr;
    }
    const QList<QWidget*> likes = likesIn(screen_, kind_, name_);
    return likes.isEmpty() ? nullptr : likes.at(qMin(rank_, int(likes.size()) - 1));
}

QWidget* KeysPlace::nearestHolder() const
{
    for (const QPointer<QWidget>& holder : holders_) {
        if (holder && takesKeys(holder)) {
            return holder;
        }
    }
    return nullptr;
}
