#include "ui_kit/FormFocus.h"

#include "ui_kit/ViewController.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace FormFocus {

void endEditing(const QWidget* widget)
{
    ViewController* owner = ViewController::owning(widget);
    QWidget* focused = QApplication::focusWidget();
    if (owner && focused && owner->isAncestorOf(focused)) {
        focused->clearFocus();
    }
}

void chainTabs(const QList<QWidget*>& widgets)
{
    for (qsizetype index = 1; index < widgets.size(); ++index) {
        QWidget::setTabOrder(widgets.at(index - 1), widgets.at(index));
    }
}

void tabInPlace(QWidget* holder, const QList<QWidget*>& made)
{
    QList<QWidget*> chain{holder};
    chain.append(made);
    // Qt orders only widgets that take the keys; which of them do may change
    // later (a chip row's one stop), their place in the order stays.
    QList<Qt::FocusPolicy> policies;
    for (QWidget* widget : std::as_const(chain)) {
        policies.append(widget->focusPolicy());
        if (widget->focusPolicy() == Qt::NoFocus) {
            widget->setFocusPolicy(Qt::TabFocus);
        }
    }
    chainTabs(chain);
    for (qsizetype index = 0; index < chain.size(); ++index) {
        chain.at(index)->setFocusPolicy(policies.at(index));
    }
}

void enterScreen(QWidget* screen, const QWidget* region)
{
    const QWidget* focused = QApplication::focusWidget();
    // The window may wait for the window manager to give it the keys back
    // (an alert over it has just closed), with the control they go to then
    // already in this screen: she finds them where she left them.
    const QWidget* windowKeys = screen->window()->focusWidget();
    if (!focused && windowKeys && screen->isAncestorOf(windowKeys)) {
        return;
    }
    if (focused && (screen->isAncestorOf(focused) || !region->isAncestorOf(focused))) {
        return;
    }
    focusFirstStop(screen);
}

void focusFirstStop(QWidget* screen)
{
    const auto* controller = qobject_cast<const ViewController*>(screen);
    if (QWidget* named = controller ? controller->firstField() : nullptr;
        named && named->isVisibleTo(screen) && named->isEnabled()) {
        named->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* firstStop = nullptr;
    for (QWidget* widget = screen->nextInFocusChain(); widget && widget != screen;
         widget = widget->nextInFocusChain()) {
        if (!screen->isAncestorOf(widget) || !widget->isVisibleTo(screen) || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        const auto* line = qobject_cast<QLineEdit*>(widget);
        const auto* area = qobject_cast<QPlainTextEdit*>(widget);
        if ((line && !line->isReadOnly()) || (area && !area->isReadOnly())) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!firstStop) {
            firstStop = widget;
        }
    }
    if (firstStop) {
        firstStop->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace FormFocus
