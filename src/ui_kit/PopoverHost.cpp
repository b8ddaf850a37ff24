/*
 * Shows a content widget in a popup window beside an anchor and remembers the one that is open.
 * present() closes the former popover, then sizes, places and shows the new one. A click outside,
 * dismiss() and the anchor's destruction all lead to hideEvent(), which emits closed(); the host
 * then deletes itself, and its content with it.
 */
#include "ui_kit/PopoverHost.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FocusKeeper.h"
#include "ui_kit/PopupPlacement.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

// The guarded pointer turns null when the popover is deleted, so nobody has to reset it.
QPointer<PopoverHost>& openPopover()
{
    static QPointer<PopoverHost> popover;
    return popover;
}

constexpr int kGap = 4;

} // namespace

PopoverHost::PopoverHost(QWidget* content, const QSize& size)
    : QFrame(nullptr, Qt::Popup | Qt::FramelessWindowHint)
    , content_(content)
{
    setObjectName(QStringLiteral("popoverHost"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    AppTheme::follow(this, [this] {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, AppTheme::Colors::card().color());
        palette.setColor(QPalette::WindowText, AppTheme::Colors::separator().color());
        setPalette(palette);
    });
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(content);
    setFixedSize(size);
}

// Takes over `content` in either case: it becomes a child of the host or is deleted, so callers
// must not use it after a nullptr.
PopoverHost* PopoverHost::present(QWidget* content, QWidget* anchor, const QSize& size)
{
    if (!anchor || !anchor->window()->isVisible()) {
        delete content;
        return nullptr;
    }
    if (PopoverHost* previous = current()) {
        previous->close();
    }
    // A list longer than the window is as high as the window and scrolls.
    auto* host =
        new PopoverHost(content, QSize(size.width(), qMin(size.height(), anchor->window()->height())));
    host->placeNear(anchor);
    FocusKeeper::keepFor(host, anchor);
    // A popover outlives no anchor: its callbacks usually point into the anchor's screen.
    QObject::connect(anchor, &QObject::destroyed, host, &QWidget::close);
    openPopover() = host;
    host->show();
    return host;
}

PopoverHost* PopoverHost::current()
{
    PopoverHost* host = openPopover().data();
    // A closed host lives on until the event loop deletes it, hence the visibility test.
    return host && host->isVisible() ? host : nullptr;
}

PopoverHost* PopoverHost::containing(const QWidget* widget)
{
    for (auto* current = const_cast<QWidget*>(widget); current; current = current->parentWidget()) {
        if (auto* host = qobject_cast<PopoverHost*>(current)) {
            return host;
        }
    }
    return nullptr;
}

void PopoverHost::dismiss(std::function<void()> after)
{
    if (dismissing_) {
        return;
    }
    // Set before close(), so a handler of closed() that calls dismiss() again does nothing, and
    // its action is dropped.
    dismissing_ = true;
    close();
    if (after) {
        after();
    }
}

void PopoverHost::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    Q_EMIT closed();
}

void PopoverHost::placeNear(QWidget* anchor)
{
    // An anchor of zero size still gives a 1 x 1 source at its origin.
    const QRect source(anchor->mapToGlobal(QPoint(0, 0)),
                       QSize(qMax(1, anchor->width()), qMax(1, anchor->height())));
    const QRect area = PopupPlacement::area(anchor, size());
    // The anchor is grown by the gap above and below, so the gap holds on either side: an anchor
    // at y 100, 30 high, puts the popover's top at 134 or its bottom at 96.
    move(PopupPlacement::beside(size(), source.adjusted(0, -kGap, 0, kGap), area, true));
}
