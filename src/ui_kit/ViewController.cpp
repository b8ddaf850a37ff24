/*
 * Holds what the navigation bar shows for a screen and announces changes through one signal,
 * navigationItemChanged(). It also routes Enter to a focused button or to the screen's main
 * action, and finds the stack or the owning screen by walking up the parent widgets. Leaving is
 * decided in canLeave(), which weighs the screen's own unsaved changes together with those of the
 * prompts open over it, and reports through a callback, either at once or after the teacher has
 * chosen in an alert.
 */
#include "ui_kit/ViewController.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/OpenPrompt.h"
#include "ui_kit/SimpleAlert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

ViewController::ViewController(QWidget* parent)
    : QWidget(parent)
    , background_(AppTheme::Colors::background())
{
    setAutoFillBackground(true);
    AppTheme::follow(this, [this] { applyBackground(); });
}

void ViewController::setBackgroundColor(const AdaptiveColor& color)
{
    background_ = color;
    applyBackground();
}

// A palette holds a plain colour, so the adaptive one is kept in background_ and resolved again
// here on each change of style.
void ViewController::applyBackground()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background_.color());
    setPalette(colours);
}

ViewController::ViewController(const QString& objectName, const QString& title, QWidget* parent)
    : ViewController(parent)
{
    setObjectName(objectName);
    // Set directly, without the signal: nothing can be connected to a screen still under
    // construction.
    title_ = title;
}

void ViewController::setTitle(const QString& title)
{
    title_ = title;
    Q_EMIT navigationItemChanged();
}

void ViewController::setTitleAction(std::function<void()> action)
{
    titleAction_ = std::move(action);
    Q_EMIT navigationItemChanged();
}

void ViewController::setLeftBarButtonItems(const QList<BarButtonItem>& items)
{
    leftItems_ = items;
    Q_EMIT navigationItemChanged();
}

void ViewController::setRightBarButtonItems(const QList<BarButtonItem>& items)
{
    rightItems_ = items;
    Q_EMIT navigationItemChanged();
}

void ViewController::setLeftItemsSupplementBackButton(bool supplement)
{
    leftItemsSupplementBackButton_ = supplement;
    Q_EMIT navigationItemChanged();
}

void ViewController::setHidesBackButton(bool hides)
{
    hidesBackButton_ = hides;
    Q_EMIT navigationItemChanged();
}

// A screen has one main action, either a button or a bar item, so setting one kind clears the
// other.
void ViewController::setMainAction(QAbstractButton* button)
{
    mainButton_ = button;
    mainBarItem_.clear();
}

void ViewController::setMainBarItem(const QString& objectName)
{
    mainButton_ = nullptr;
    mainBarItem_ = objectName;
}

bool ViewController::triggerMainAction()
{
    // The button is held in a QPointer: once it is deleted this is null, and the screen has no
    // main action. Visibility is judged relative to this screen, so a button on a hidden page
    // inside it does not count.
    if (mainButton_) {
        if (!mainButton_->isEnabled() || !mainButton_->isVisibleTo(this)) {
            return false;
        }
        mainButton_->click();
        return true;
    }
    if (mainBarItem_.isEmpty()) {
        return false;
    }
    // Right items are searched before left ones, and the first with the name decides, even when it
    // is disabled.
    for (const BarButtonItem& item : rightItems_ + leftItems_) {
        if (item.objectName == mainBarItem_) {
            if (!item.enabled || !item.action) {
                return false;
            }
            // The action may replace the items (and so itself) while it runs.
            const std::function<void()> action = item.action;
            action();
            return true;
        }
    }
    return false;
}

void ViewController::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier, which would make it fail the
    // comparisons with NoModifier below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // A plain button outside a dialog lets Enter pass; the teacher who tabbed
    // to one means that button, not the screen's main action.
    auto* focusedButton = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (enter && modifiers == Qt::NoModifier && focusedButton && focusedButton->isEnabled() &&
        isAncestorOf(focusedButton)) {
        focusedButton->click();
        return;
    }
    // Ctrl+Enter skips the focused button above and goes to the main action. When that is missing
    // or off, the key passes on to the base class.
    if (enter && (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier) && triggerMainAction()) {
        return;
    }
    QWidget::keyPressEvent(event);
}

NavigationController* ViewController::navigationController() const
{
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* navigation = qobject_cast<NavigationController*>(widget)) {
            // The search ends at the nearest navigation controller: if this screen is not on that
            // stack, the answer is nullptr and outer ones are not tried.
            return navigation->contains(this) ? navigation : nullptr;
        }
    }
    return nullptr;
}

void ViewController::presentSimpleAlert(const QString& title, const QString& message,
                                        std::function<void()> completion)
{
    SimpleAlert::present(this, title, message, std::move(completion));
}

bool ViewController::holdsUnsavedWork() const
{
    const QList<OpenPrompt*> prompts = OpenPrompt::over(this);
    return hasUnsavedChanges() || std::any_of(prompts.cbegin(), prompts.cend(), [](const OpenPrompt* prompt) {
               return prompt->hasUnsavedChanges();
           });
}

void ViewController::canLeave(std::function<void(bool mayLeave)> answer)
{
    if (!holdsUnsavedWork()) {
        answer(true);
        return;
    }
    // The screen may be deleted while the alert is open, so the choices check it first. With the
    // screen gone, "不保存" still answers true, while "保存" answers false because nothing could be
    // saved.
    QPointer<ViewController> self(this);
    using Action = SimpleAlert::AlertAction;
    SimpleAlert::presentChoices(
        this, QStringLiteral("尚未保存"), QStringLiteral("当前编辑尚未保存，离开会丢失这次填写的内容。"),
        {Action{QStringLiteral("取消"), Action::Style::Cancel, [answer] { answer(false); }},
         Action{QStringLiteral("不保存"), Action::Style::Destructive,
                [self, answer] {
                    if (self) {
                        self->discardPrompts();
                    }
                    answer(true);
                }},
         Action{QStringLiteral("保存"), Action::Style::Default,
                [self, answer] { answer(self && self->saveAllBeforeLeaving()); }}});
}

// Stops at the first save that fails; prompts saved before it stay saved.
bool ViewController::saveAllBeforeLeaving()
{
    // A prompt's text can belong to the screen's own work (a relation added
    // over the student form is then chosen there): it is kept first.
    for (OpenPrompt* prompt : OpenPrompt::over(this)) {
        if (!prompt->saveBeforeLeaving()) {
            return false;
        }
    }
    // Asked only now, since keeping a prompt's text may have changed the screen. A screen without
    // changes is not saved.
    return !hasUnsavedChanges() || saveBeforeLeaving();
}

void ViewController::discardPrompts()
{
    for (OpenPrompt* prompt : OpenPrompt::over(this)) {
        prompt->discard();
    }
}

void ViewController::popSelf()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->pop(this);
    }
}

// The walk starts at `widget` itself, so a screen is its own owner; a null `widget` gives nullptr.
ViewController* ViewController::owning(const QWidget* widget)
{
    for (auto* current = const_cast<QWidget*>(widget); current; current = current->parentWidget()) {
        if (auto* controller = qobject_cast<ViewController*>(current)) {
            return controller;
        }
    }
    return nullptr;
}
