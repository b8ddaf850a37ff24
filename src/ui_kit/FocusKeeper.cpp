#include "ui_kit/FocusKeeper.h"

#include "ui_kit/FocusRing.h"
#include "ui_kit/KeysPlace.h"
#include "ui_kit/KeysSnapshot.h"
#include "ui_kit/ViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <utility>

namespace {

// What has the keys in the window of `over`: the widget that gets them back
// when that window is active again, even while another window has them.
QWidget* keysIn(const QWidget* over)
{
    const QWidget* window = over ? over->window() : nullptr;
    return window && window->isVisible() ? window->focusWidget() : QApplication::focusWidget();
}

const char* const kKeeperName = "focusKeeper";

bool hasKeeper(const QWidget* widget)
{
    return widget->findChild<QObject*>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly) != nullptr;
}

bool isShowOrHide(const QEvent* event)
{
    return (event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous();
}

// Follows the widget that has the keys of its window (the program's keys, or
// those given back to a window an alert still covers). When it goes with
// them, hidden or deleted as its row is made again, while its screen still
// shows, the window hands them to its next stop (the sidebar, the bar's
// 返回, the first row's ⊖) or to nothing: they go to what stands in its place
// once the screen has been made again (KeysPlace), unless something took them
// on purpose meanwhile.
class ScreenKeys : public QObject {
public:
    explicit ScreenKeys(QObject* parent)
        : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (landing_ && old && (old == leaving_ || old == handedTo_)) {
                handedTo_ = now;
            }
            if (now) {
                follow(now);
            }
        });
    }

    static ScreenKeys* installed;

    // Where the keys were, when `keys` is only where the window handed them
    // as their widget went a moment ago (a reload just before an alert, as
    // an import's "导入完成" follows its reload); else an empty place.
    KeysPlace landingFrom(const QWidget* keys) const
    {
        return landing_ && (!keys || keys == handedTo_) ? left_ : KeysPlace();
    }

    // The keys were given back where they were: what the window did with
    // them as their widget went meanwhile no longer counts.
    void settle() { left_ = KeysPlace(); }

    void follow(QWidget* widget)
    {
        if (widget == held_.widget()) {
            return;
        }
        if (QWidget* previous = held_.widget()) {
            previous->removeEventFilter(this);
            disconnect(previous, &QObject::destroyed, this, nullptr);
        }
        held_ = KeysPlace::of(widget);
        if (held_.widget()) {
            widget->installEventFilter(this);
            connect(widget, &QObject::destroyed, this, [this] {
                if (!held_.screen() || !held_.screen()->window()->focusWidget()) {
                    landLater();
                }
            });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWidget* held = held_.widget();
        if (watched == held && event->type() == QEvent::Hide && !event->spontaneous() &&
            held->window()->focusWidget() == held) {
            landLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // After the rows of the list that lost it have been made again. The first
    // widget to go is the place, not the old rows the window handed the keys
    // to while the list was emptied.
    void landLater()
    {
        if (landing_) {
            return;
        }
        landing_ = true;
        left_ = held_;
        leaving_ = held_.widget();
        handedTo_ = nullptr;
        QTimer::singleShot(0, this, [this] { landInScreen(); });
    }

    void landInScreen()
    {
        landing_ = false;
        leaving_ = nullptr;
        const QWidget* handedTo = std::exchange(handedTo_, nullptr);
        const KeysPlace left = std::exchange(left_, KeysPlace());
        if (!left.wasLeft() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
            return;
        }
        const QWidget* screen = left.screen();
        const QWidget* windowKeys = screen->window()->focusWidget();
        const QWidget* focused = QApplication::focusWidget();
        const bool takenOnPurpose = windowKeys && windowKeys != handedTo && windowKeys->isVisible() &&
                                    screen->isAncestorOf(windowKeys);
        const bool keysInAnotherWindow = focused && focused->window() != screen->window();
        if (!takenOnPurpose && !keysInAnotherWindow) {
            left.takeKeys();
        }
    }

    KeysPlace held_;
    KeysPlace left_;
    bool landing_ = false;
    // Compared only: either may be deleted by now.
    const QWidget* leaving_ = nullptr;
    const QWidget* handedTo_ = nullptr;
};

ScreenKeys* ScreenKeys::installed = nullptr;

// `widget` has just been given the keys of its window: its ring shows. The
// window may get them only later, and what follows may still remove them.
void keysGivenTo(QWidget* widget)
{
    FocusRing::showAround(widget);
    if (ScreenKeys::installed) {
        ScreenKeys::installed->settle();
        ScreenKeys::installed->follow(widget);
    }
}

// Remembers the keys as its overlay shows and gives them back as it hides,
// before whatever the overlay's answer then does with them.
class OverlayKeys : public QObject {
public:
    OverlayKeys(QWidget* overlay, const QWidget* over)
        : QObject(overlay)
        , over_(over)
    {
        setObjectName(QLatin1String(kKeeperName));
        overlay->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && isShowOrHide(event)) {
            if (event->type() == QEvent::Show) {
                remember(keysIn(over_));
            } else {
                giveBack(std::exchange(kept_, KeysSnapshot()), std::exchange(place_, KeysPlace()));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void remember(QWidget* keys)
    {
        const KeysPlace landing =
            ScreenKeys::installed ? ScreenKeys::installed->landingFrom(keys) : KeysPlace();
        if (landing.wasLeft()) {
            kept_ = KeysSnapshot();
            place_ = landing;
        } else {
            kept_ = KeysSnapshot::of(keys);
            place_ = KeysPlace::of(keys);
        }
    }

    // What had the keys, else what stands in its place once the screen under
    // made its rows again meanwhile.
    static void giveBack(const KeysSnapshot& kept, const KeysPlace& place)
    {
        if (!kept.giveBack()) {
            if (place.wasLeft() && place.takeKeys() && place.screen()) {
                FocusRing::showAround(place.screen()->window()->focusWidget());
            }
            return;
        }
        keysGivenTo(kept.widget());
        // Once the answer has deleted the row or made the list again.
        QTimer::singleShot(0, kept.widget(), [kept] { kept.keepRowInPlace(); });
    }

    QPointer<const QWidget> over_;
    KeysSnapshot kept_;
    KeysPlace place_;
};

// Follows the widget with the keys outside the card, to know its selection
// as the keys leave it (a line edit drops it as they go), and gives the keys
// back when the card hides with them.
class EnteredCardKeys : public QObject {
public:
    explicit EnteredCardKeys(QWidget* card)
        : QObject(card)
        , card_(card)
    {
        setObjectName(QLatin1String(kKeeperName));
        card->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &EnteredCardKeys::keysMoved);
        follow(QApplication::focusWidget());
        leaveKeysOnClicks();
    }
    ~EnteredCardKeys() override { follow(nullptr); }

    void giveBack()
    {
        if (holdsKeys()) {
            const KeysSnapshot entered = std::exchange(entered_, KeysSnapshot());
            if (entered.giveBack()) {
                FocusRing::showAround(entered.widget());
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == followed_ && event->type() == QEvent::FocusOut) {
            left_ = KeysSnapshot::of(followed_);
        } else if (watched == card_ && event->type() == QEvent::Hide && !event->spontaneous()) {
            giveBack();
        } else if (watched == card_ && event->type() == QEvent::Show) {
            leaveKeysOnClicks();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Its buttons answer a click as a notification's would, without the keys.
    void leaveKeysOnClicks()
    {
        for (QAbstractButton* button : card_->findChildren<QAbstractButton*>()) {
            button->setFocusPolicy(Qt::FocusPolicy(button->focusPolicy() & ~Qt::ClickFocus));
        }
    }

    bool inside(const QWidget* widget) const
    {
        return widget && (widget == card_ || card_->isAncestorOf(widget));
    }
    bool holdsKeys() const { return inside(card_->window()->focusWidget()); }

    void keysMoved(QWidget* old, QWidget* now)
    {
        if (inside(now) && !inside(old)) {
            entered_ = left_.widget() == old ? left_ : KeysSnapshot::of(old);
        }
        follow(inside(now) ? nullptr : now);
    }

    void follow(QWidget* widget)
    {
        if (followed_) {
            followed_->removeEventFilter(this);
        }
        followed_ = widget;
        if (widget) {
            widget->installEventFilter(this);
        }
    }

    QWidget* card_;
    QPointer<QWidget> followed_;
    KeysSnapshot left_;
    KeysSnapshot entered_;
};

} // namespace

namespace FocusKeeper {

void keepFor(QWidget* overlay, const QWidget* over)
{
    if (overlay && !hasKeeper(overlay)) {
        new OverlayKeys(overlay, over);
    }
}

void keepWhenEntered(QWidget* card)
{
    if (card && qApp && !hasKeeper(card)) {
        new EnteredCardKeys(card);
    }
}

void giveBackEntered(QWidget* card)
{
    auto* keeper =
        card ? card->findChild<QObject*>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly) : nullptr;
    if (auto* entered = dynamic_cast<EnteredCardKeys*>(keeper)) {
        entered->giveBack();
    }
}

void giveAfterClosing(QObject* context, std::function<QWidget*()> target)
{
    QTimer::singleShot(0, context, [target = std::move(target)] {
        QWidget* widget = target ? target() : nullptr;
        if (!widget || !widget->isVisible() || !widget->isEnabled()) {
            return;
        }
        // A row added at the foot of a page shows where the keys went.
        for (QWidget* around = widget->parentWidget(); around; around = around->parentWidget()) {
            if (auto* page = qobject_cast<QScrollArea*>(around)) {
                page->ensureWidgetVisible(widget);
            }
        }
        widget->setFocus(Qt::OtherFocusReason);
        keysGivenTo(widget);
    });
}

void keepInScreens()
{
    if (!ScreenKeys::installed && qApp) {
        ScreenKeys::installed = new ScreenKeys(qApp);
    }
}

} // namespace FocusKeeper
