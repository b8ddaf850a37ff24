#pragma once

#include "ui_kit/AppTheme.h"
#include "ui_kit/BarButtonItem.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class NavigationController;
class QAbstractButton;

// Base of every screen: its title, its navigation-bar buttons and the
// appear/disappear hooks that the navigation stack calls. The background is
// the theme's background colour and follows the interface style.
class ViewController : public QWidget {
    Q_OBJECT
public:
    explicit ViewController(QWidget* parent = nullptr);
    // A screen that names and titles itself.
    ViewController(const QString& objectName, const QString& title, QWidget* parent = nullptr);

    // The colour behind the screen, the theme's background unless set; it
    // stays through every change of the interface style.
    void setBackgroundColor(const AdaptiveColor& color);

    QString title() const { return title_; }
    void setTitle(const QString& title);
    // Makes the bar's title a button that runs `action` (none: a plain title).
    const std::function<void()>& titleAction() const { return titleAction_; }
    void setTitleAction(std::function<void()> action);

    QList<BarButtonItem> leftBarButtonItems() const { return leftItems_; }
    void setLeftBarButtonItems(const QList<BarButtonItem>& items);
    QList<BarButtonItem> rightBarButtonItems() const { return rightItems_; }
    void setRightBarButtonItems(const QList<BarButtonItem>& items);

    // Left items replace the back button unless this is set.
    bool leftItemsSupplementBackButton() const { return leftItemsSupplementBackButton_; }
    void setLeftItemsSupplementBackButton(bool supplement);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);

    // The stack this screen is on, or nullptr.
    NavigationController* navigationController() const;
    // Takes this screen off its stack, when it is still on one (a class
    // switch may already have taken it off).
    void popSelf();

    // The guard of an editor that can lose what the teacher entered. Every way
    // out of the screen (back, a sidebar row, a workbench tile, a class
    // switch) asks canLeave() first; an editor only says whether it holds
    // unsaved changes and how to save them.
    virtual bool hasUnsavedChanges() const { return false; }
    // Saves before leaving; false, after telling the teacher why, when the
    // save failed.
    virtual bool saveBeforeLeaving() { return true; }
    // Whether leaving would lose anything: the screen's unsaved changes, or
    // a text typed into a prompt open over it (OpenPrompt).
    bool holdsUnsavedWork() const;
    // `answer(true)` at once when nothing would be lost. Otherwise the
    // "尚未保存" alert asks: "不保存" (which closes the prompts over the
    // screen) and a "保存" that succeeded answer true, "取消" and a failed
    // save answer false. "保存" keeps the prompts' texts first, then saves
    // the screen.
    void canLeave(std::function<void(bool mayLeave)> answer);

    // A screen that its owner keeps (a cached feature root) is not deleted when
    // it leaves a navigation stack.
    bool keptWhenRemoved() const { return keptWhenRemoved_; }
    void setKeptWhenRemoved(bool kept) { keptWhenRemoved_ = kept; }

    // Where the keys start when the screen first shows, where that is not its
    // first text input (FormFocus::enterScreen): the field the teacher fills
    // first. None unless set.
    QWidget* firstField() const { return firstField_; }
    void setFirstField(QWidget* field) { firstField_ = field; }

    // The screen's main action, named once: a form's "保存", the exam form's
    // "创建并开始录入", the signature pad's "完成". Enter presses it unless the
    // focused control takes the key itself (a focused button presses itself,
    // a multi-line field types a line break: Ctrl+Enter presses it there), and Ctrl+S anywhere in the screen.
    // It is a button of the screen or a bar item named by its objectName; the
    // keys leave it alone while it is disabled or hidden.
    void setMainAction(QAbstractButton* button);
    void setMainBarItem(const QString& objectName);
    // Presses the main action; false when the screen has none or it is off.
    bool triggerMainAction();

    // The standard alert, presented from this screen; returns at once.
    void presentSimpleAlert(const QString& title, const QString& message,
                            std::function<void()> completion = {});

    // The screen that owns `widget`: the nearest ViewController among it and
    // its parents, or nullptr.
    static ViewController* owning(const QWidget* widget);

    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}

Q_SIGNALS:
    // Title or bar buttons changed; the navigation bar rebuilds.
    void navigationItemChanged();
    // An editor has stored its record `key` (its local id), new or changed:
    // the list it was opened from makes that record its current row.
    void recordSaved(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool saveAllBeforeLeaving();
    void discardPrompts();

    void applyBackground();

    AdaptiveColor background_;
    QString title_;
    std::function<void()> titleAction_;
    QList<BarButtonItem> leftItems_;
    QList<BarButtonItem> rightItems_;
    bool leftItemsSupplementBackButton_ = false;
    bool hidesBackButton_ = false;
    bool keptWhenRemoved_ = false;
    QPointer<QWidget> firstField_;
    QPointer<QAbstractButton> mainButton_;
    QString mainBarItem_;
};
