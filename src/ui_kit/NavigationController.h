#pragma once

#include "ui_kit/KeysPlace.h"
#include "ui_kit/KeysSnapshot.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class NavigationTitleLabel;
class QKeyEvent;
class QMouseEvent;
class QStackedWidget;
class QToolButton;
class ViewController;
struct BarButtonItem;

// A stack of screens under a navigation bar (back button, title, left and
// right items). The stack owns its screens and deletes a screen that leaves it,
// unless the screen is marked as kept by its owner.
class NavigationController : public QWidget {
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root = nullptr, QWidget* parent = nullptr);
    ~NavigationController() override;

    QList<ViewController*> viewControllers() const;
    ViewController* topViewController() const;
    ViewController* rootViewController() const;
    bool contains(const ViewController* controller) const;

    void push(ViewController* controller);
    // Pops the top screen; does nothing when only the root is left.
    void pop();
    // Pops `controller` and every screen above it; does nothing when it is the
    // root or no longer on the stack.
    void pop(ViewController* controller);
    void popToRoot();
    // The back button and the back keys: pops the top screen once it agrees
    // to leave (ViewController::canLeave).
    void goBack();
    // Asks the screens from position `from` up, the top one first, whether
    // they may leave; `answer(true)` once every one agreed, `answer(false)`
    // as soon as one refuses.
    void canLeave(qsizetype from, std::function<void(bool mayLeave)> answer);
    // canLeave for every screen of every stack in the application's windows,
    // as before a class switch or quitting, which drop them all; the screens
    // of sheets come before those of the windows under them. `asking`, the
    // screen that asks, is left out.
    static void canLeaveEverywhere(std::function<void(bool mayLeave)> answer,
                                   const ViewController* asking = nullptr);
    // Whether a screen of any stack holds unsaved changes.
    static bool hasUnsavedChangesAnywhere();
    // Replaces the whole stack with `root` alone.
    void setRoot(ViewController* root);
    void setViewControllers(const QList<ViewController*>& controllers);

    // Whether the bar shows a back button, which Escape and Alt+Left press
    // too: Escape when no control inside takes it first, Alt+Left always.
    bool canGoBack() const;
    // Escape or Alt+Left: one screen back where the bar shows a back button.
    // True when the key was taken.
    bool handleBackKey(QKeyEvent* event);
    // The back keys pressed anywhere in this stack's window (a sidebar beside
    // it included) go to this stack when none nearer can go back.
    void setAnswersBackKeysOfWindow(bool answers) { answersBackKeysOfWindow_ = answers; }
    bool answersBackKeysOfWindow() const { return answersBackKeysOfWindow_; }
    // A click on an empty part of its screens gives this stack the keys; a
    // click on its bar, a bar button's included, leaves them where they are.
    void setTakesKeysFromClicks(bool takes) { takesKeysFromClicks_ = takes; }

    // Ctrl+S: presses the top screen's main action
    // (ViewController::triggerMainAction). True when there was one.
    bool saveTop();

    bool isNavigationBarHidden() const;
    void setNavigationBarHidden(bool hidden);
    QWidget* navigationBar() const { return bar_; }
    // The bar's title, where popovers opened by a title action point.
    QWidget* titleView() const;

Q_SIGNALS:
    void stackChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool showsBackButton() const;
    static QList<QPointer<ViewController>> screensEverywhere(const ViewController* asking);
    // Asks `screens` one after the other; see canLeave.
    static void askInTurn(QList<QPointer<ViewController>> screens, std::function<void(bool mayLeave)> answer);
    void replaceStack(const QList<ViewController*>& next);
    void giveBackCoveredKeys(ViewController* screen);
    // Whether the press on `pressed` gave the keys to it or to what holds it.
    bool takesClickFocus(const QWidget* pressed) const;
    void adopt(ViewController* controller);
    void release(ViewController* controller);
    void rebuildBar();
    void fillItems(QHBoxLayout* layout, const QList<BarButtonItem>& items);
    QToolButton* makeBarButton(const BarButtonItem& item);

    QList<QPointer<ViewController>> stack_;
    // What had the keys in each screen another covers, and where it stood
    // should the screen have made it again meanwhile, for when it shows again.
    struct CoveredKeys {
        KeysSnapshot keys;
        KeysPlace place;
    };
    QHash<const ViewController*, CoveredKeys> coveredKeys_;
    QWidget* bar_ = nullptr;
    QHBoxLayout* leftLayout_ = nullptr;
    QHBoxLayout* rightLayout_ = nullptr;
    NavigationTitleLabel* titleLabel_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    bool answersBackKeysOfWindow_ = false;
    bool takesKeysFromClicks_ = false;
};
