#include "ui_kit/KeysInView.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>
#include <optional>

namespace {

const char* const kFollowed = "kivoraKeysInView";
// Room kept between a field brought into view and the page's edge.
constexpr int kMargin = 12;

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
            } else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
                // The page's own scroll for Tab, which follows, shows only
                // a text area's cursor line: the rest of it after that.
                QPointer<QWidget> reached(qobject_cast<QWidget*>(watched));
                QMetaObject::invokeMethod(
                    qApp, [reached] { bringIntoView(reached); }, Qt::QueuedConnection);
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
        if (!widget || !widget->hasFocus()) {
            return;
        }
        QScrollArea* scroll = pageAround(widget);
        if (!scroll || shownWhole(scroll, widget)) {
            return;
        }
        // The whole field, not only its cursor line as ensureWidgetVisible
        // shows a text area.
        const QRect field(widget->mapTo(scroll->widget(), QPoint(0, 0)), widget->size());
        const int room = (scroll->viewport()->height() - field.height()) / 2;
        scroll->ensureVisible(field.center().x(), field.center().y(), field.width() / 2,
                              field.height() / 2 + std::clamp(room, 0, kMargin));
    }
};

// Where the keys are in `area`'s viewport: the control that has them, or the
// current row of the list that has them itself.
std::optional<QRect> keysIn(const QAbstractScrollArea* area, const QWidget* keys)
{
    if (keys != area) {
        return QRect(keys->mapTo(area->viewport(), QPoint(0, 0)), keys->size());
    }
    const auto* list = qobject_cast<const QAbstractItemView*>(area);
    if (!list || !list->currentIndex().isValid()) {
        return std::nullopt;
    }
    return list->visualRect(list->currentIndex());
}

// The lists and pages around the keys, innermost first, that show them whole.
QList<QPointer<QAbstractScrollArea>> areasShowing(QWidget* keys)
{
    QList<QPointer<QAbstractScrollArea>> areas;
    for (QWidget* around = keys; around; around = around->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(around);
        if (!area || (area != keys && !area->viewport()->isAncestorOf(keys))) {
            continue;
        }
        const std::optional<QRect> shown = keysIn(area, keys);
        if (shown && area->viewport()->rect().contains(*shown)) {
            areas.append(area);
        }
    }
    return areas;
}

// Scrolls `area` just far enough to show the keys whole again.
void showAgain(QAbstractScrollArea* area, const QWidget* keys)
{
    const std::optional<QRect> shown = keysIn(area, keys);
    const QRect room = area->viewport()->rect();
    if (!shown || room.contains(*shown)) {
        return;
    }
    auto* list = qobject_cast<QAbstractItemView*>(area);
    if (list && (keys == area || list->verticalScrollMode() == QAbstractItemView::ScrollPerItem)) {
        const QModelIndex row = keys == area ? list->currentIndex() : list->indexAt(shown->center());
        list->scrollTo(row, QAbstractItemView::EnsureVisible);
        return;
    }
    const int below = shown->bottom() - room.bottom();
    const int above = room.top() - shown->top();
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(bar->value() + (below > 0 ? below : -std::max(0, above)));
}

const char* const kKeptThroughResizes = "kivoraKeysKeptThroughResizes";

// Watches an area's viewport. The keys' place is read as the size changes,
// the scroll waits until the area has laid out its new size.
class ResizeKeeper : public QObject {
public:
    explicit ResizeKeeper(QAbstractScrollArea* area)
        : QObject(area)
        , area_(area)
    {
        area->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == area_->viewport() && event->type() == QEvent::Resize) {
            const auto* resize = static_cast<const QResizeEvent*>(event);
            if (QWidget* keys = hiddenByResize(resize->oldSize(), resize->size())) {
                QPointer<QAbstractScrollArea> area(area_);
                QPointer<QWidget> stillKeys(keys);
                QMetaObject::invokeMethod(
                    area_,
                    [area, stillKeys] {
                        if (area && stillKeys && stillKeys->isVisible()) {
                            showAgain(area, stillKeys);
                        }
                    },
                    Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The keys in the area, when they showed whole at the old size and no
    // longer do at the new one.
    QWidget* hiddenByResize(const QSize& oldSize, const QSize& newSize) const
    {
        QWidget* keys = area_->window()->focusWidget();
        if (!keys || !keys->isVisible() || !oldSize.isValid() ||
            (keys != area_ && !area_->viewport()->isAncestorOf(keys))) {
            return nullptr;
        }
        const std::optional<QRect> shown = keysIn(area_, keys);
        const bool hidden = shown && QRect(QPoint(0, 0), oldSize).contains(*shown) &&
                            !QRect(QPoint(0, 0), newSize).contains(*shown);
        return hidden ? keys : nullptr;
    }

    QAbstractScrollArea* area_;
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
    keepThroughResizes(scroll);
}

void keepThroughResizes(QAbstractScrollArea* area)
{
    if (!area->property(kKeptThroughResizes).toBool()) {
        area->setProperty(kKeptThroughResizes, true);
        new ResizeKeeper(area);
    }
}

void keepThrough(QWidget* window, const std::function<void()>& change)
{
    // The window's own keys, also while another window is in front.
    QWidget* keys = window->focusWidget();
    const QList<QPointer<QAbstractScrollArea>> areas =
        keys && keys->isVisible() ? areasShowing(keys) : QList<QPointer<QAbstractScrollArea>>();
    change();
    if (areas.isEmpty()) {
        return;
    }
    // The lists take their new height now, not at the next turn of the loop.
    if (QLayout* layout = window->layout()) {
        layout->activate();
    }
    QPointer<QWidget> stillKeys(keys);
    for (const QPointer<QAbstractScrollArea>& area : areas) {
        if (area && stillKeys) {
            showAgain(area, stillKeys);
        }
    }
}

} // namespace KeysInView
