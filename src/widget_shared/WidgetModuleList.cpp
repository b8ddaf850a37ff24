/*
 * Lets the user drag a module row within the list and reports the move through onMove instead of
 * moving items itself. Enter and move events from another source are ignored, and the drop checks
 * the source again before it works out both rows.
 */
#include "widget_shared/WidgetModuleList.h"

#include <QDropEvent>

WidgetModuleList::WidgetModuleList(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("widgetModuleList"));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

int WidgetModuleList::dropRow(const QPoint& position) const
{
    const QModelIndex at = indexAt(position);
    // No row under the point means the last place; an empty list gives max(0, -1) = 0.
    if (!at.isValid()) {
        return std::max(0, count() - 1);
    }
    return std::min(at.row(), count() - 1);
}

void WidgetModuleList::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QListWidget::dragEnterEvent(event);
}

void WidgetModuleList::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QListWidget::dragMoveEvent(event);
}

void WidgetModuleList::dropEvent(QDropEvent* event)
{
    if (event->source() != this || !currentItem()) {
        event->ignore();
        return;
    }
    // The rows are rebuilt from the preferences after a move; the list never
    // moves its own items.
    event->setDropAction(Qt::IgnoreAction);
    // Plain accept() keeps the ignore action, so the view does not remove the dragged row as it
    // would after a move.
    event->accept();
    // Both rows are read before onMove runs, since its handler may clear and refill the list.
    const int from = row(currentItem());
    const int to = dropRow(event->position().toPoint());
    if (from != to && onMove) {
        onMove(from, to);
    }
}
