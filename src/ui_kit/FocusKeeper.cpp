#include "ui_kit/FocusKeeper.h"

#include "ui_kit/KeysSnapshot.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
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
                kept_ = KeysSnapshot::of(keysIn(over_));
            } else {
                std::exchange(kept_, KeysSnapshot()).giveBack();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<const QWidget> over_;
    KeysSnapshot kept_;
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
    }
    ~EnteredCardKeys() override { follow(nullptr); }

    void giveBack()
    {
        if (holdsKeys()) {
            std::exchange(entered_, KeysSnapshot()).giveBack();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == followed_ && event->type() == QEvent::FocusOut) {
            left_ = KeysSnapshot::of(followed_);
        } else if (watched == card_ && event->type() == QEvent::Hide && !event->spontaneous()) {
            giveBack();
        }
        return QObject::eventFilter(watched, event);
    }

private:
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

} // namespace FocusKeeper
