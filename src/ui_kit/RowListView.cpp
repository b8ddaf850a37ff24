#include "ui_kit/RowListView.h"

#include <QResizeEvent>
#include <QScrollBar>

RowListView::RowListView(QWidget* parent)
    : QListView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int RowListView::rowWidth() const
{
    // Rows measured while the vertical bar is away are measured as if it
    // were there, so its arrival with more rows takes no width they need.
    const bool barTakesRoom =
        verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && !verticalScrollBar()->isVisibleTo(this);
    const int room = barTakesRoom ? verticalScrollBar()->sizeHint().width() : 0;
    return qMax(0, viewport()->width() - room);
}

void RowListView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QListView::initViewItemOption(option);
    // The delegates size a row by the option's width, which Qt takes from
    // the whole list, scroll bar and frame included.
    option->rect.setWidth(rowWidth());
}

void RowListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        scheduleDelayedItemsLayout();
    }
}
