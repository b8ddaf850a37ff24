/*
 * Places a floating widget over the foot of its parent and tells the list how much room to keep
 * there. lay() creates the object and places the widget once; after that the event filter calls
 * place() when the parent resizes or the widget's contents ask for a new layout.
 */
#include "ui_kit/ListFootFloat.h"

#include "ui_kit/RowListView.h"

#include <QEvent>
#include <QWidget>

namespace {

// Between the last row, scrolled to the end, and the floating bar.
constexpr int kGapAboveFloat = 8;

} // namespace

// Owned by the floating widget, so it goes when that widget does.
ListFootFloat::ListFootFloat(QWidget* floating, RowListView* list, QMargins margins, Span span, Room room)
    : QObject(floating)
    , floating_(floating)
    , list_(list)
    , margins_(margins)
    , span_(span)
    , roomKind_(room)
{
}

ListFootFloat* ListFootFloat::lay(QWidget* floating, RowListView* list, QMargins margins, Span span,
                                  Room room)
{
    auto* laid = new ListFootFloat(floating, list, margins, span, room);
    floating->parentWidget()->installEventFilter(laid);
    floating->installEventFilter(laid);
    laid->place();
    return laid;
}

void ListFootFloat::place()
{
    const QWidget* screen = floating_->parentWidget();
    const int across = std::max(screen->width() - margins_.left() - margins_.right(), 0);
    const QSize hint = floating_->sizeHint();
    // Never wider than the parent less its margins: a hint of 300 in 260 free pixels gives 260.
    const int width = span_ == Span::Across ? across : std::min(hint.width(), across);
    const int height = floating_->hasHeightForWidth() ? floating_->heightForWidth(width) : hint.height();
    const int left = span_ == Span::Across ? margins_.left() : screen->width() - margins_.right() - width;
    floating_->setGeometry(left, screen->height() - margins_.bottom() - height, width, height);
    // Raised each time, to stay above siblings.
    floating_->raise();
    // The room only grows: a list scrolled into it would move if it shrank.
    const int room = height + margins_.bottom() + kGapAboveFloat;
    if (room <= room_) {
        return;
    }
    room_ = room;
    if (roomKind_ == Room::Band) {
        list_->setBandBelow(room_);
    } else {
        list_->setRoomBelow(room_);
    }
}

bool ListFootFloat::eventFilter(QObject* watched, QEvent* event)
{
    // The widget's own resizes are left out, because place() causes them itself.
    const bool screenResized = watched != floating_ && event->type() == QEvent::Resize;
    const bool contentsChanged = watched == floating_ && event->type() == QEvent::LayoutRequest;
    if (screenResized || contentsChanged) {
        place();
    }
    return QObject::eventFilter(watched, event);
}
