/*
 * Turns a QListWidget into a list reordered by dragging, coloured from the theme, and reports each
 * move as an old and a new index.
 */
#include "ui_kit/ReorderableList.h"

#include "ui_kit/AppTheme.h"

#include <QListWidget>

namespace ReorderableList {

void install(QListWidget* list, std::function<void(int from, int to)> moved)
{
    list->setFrameShape(QFrame::NoFrame);
    // One selected row means one row per drag, so the handler below can ignore the moved range's
    // end.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setDefaultDropAction(Qt::MoveAction);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    AppTheme::follow(list, [list] {
        list->setStyleSheet(QStringLiteral("QListWidget { background: %1; } QListWidget::item { border-bottom: "
                                           "1px solid %2; } QListWidget::item:selected { background: %1; }")
                                .arg(AppTheme::Colors::background().color().name(),
                                     AppTheme::Colors::separator().color().name()));
    });
    QObject::connect(list->model(), &QAbstractItemModel::rowsMoved, list,
                     [moved = std::move(moved)](const QModelIndex&, int start, int, const QModelIndex&,
                                                int destination) {
                         // Qt counts the destination with the row still in its old place, so a
                         // downward move is one too high: row 1 dropped after row 3 arrives as 4
                         // and is reported as 3.
                         moved(start, destination > start ? destination - 1 : destination);
                     });
}

} // namespace ReorderableList
