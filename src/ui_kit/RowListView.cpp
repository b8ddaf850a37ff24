#include "ui_kit/RowListView.h"

#include "ui_kit/ListCellDelegate.h"

#include <QMouseEvent>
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

ListCellDelegate* RowListView::cellFor(const QModelIndex& index) const
{
    return index.isValid() ? dynamic_cast<ListCellDelegate*>(itemDelegateForIndex(index)) : nullptr;
}

int RowListView::partAt(const QPoint& at) const
{
    const QModelIndex index = indexAt(at);
    const ListCellDelegate* cell = cellFor(index);
    if (!cell) {
        return -1;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return cell->partAt(option, index, at);
}

bool RowListView::pressPart(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int part = event->button() == Qt::LeftButton ? partAt(at) : -1;
    if (part < 0) {
        return false;
    }
    pressedIndex_ = indexAt(at);
    pressedPart_ = part;
    event->accept();
    return true;
}

void RowListView::mousePressEvent(QMouseEvent* event)
{
    if (!pressPart(event)) {
        QListView::mousePressEvent(event);
    }
}

void RowListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a quick double click on a part is a click of its own.
    if (!pressPart(event)) {
        QListView::mouseDoubleClickEvent(event);
    }
}

void RowListView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (partAt(at) >= 0) {
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->unsetCursor();
    }
    if (pressedPart_ < 0) {
        QListView::mouseMoveEvent(event);
    }
}

void RowListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressedPart_ < 0) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    const QModelIndex index = pressedIndex_;
    const int part = std::exchange(pressedPart_, -1);
    pressedIndex_ = QPersistentModelIndex();
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && indexAt(at) == index && partAt(at) == part) {
        // The click may change the list; the row is asked for anew.
        cellFor(index)->clickPart(index, part);
    }
}
