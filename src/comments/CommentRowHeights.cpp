/*
 * Walks the tree depth first, stores in each item that has a widget the size needed at the
 * viewport's width, and lays the tree out once at the end.
 */
#include "comments/CommentRowHeights.h"

#include <QTreeWidget>

namespace {

QSize neededSize(const QWidget* cell, int width)
{
    // heightForWidth() gives -1 for a plain widget without that dependency, hence the size hint.
    return QSize(width, cell->hasHeightForWidth() ? cell->heightForWidth(width) : cell->sizeHint().height());
}

void fitItem(QTreeWidget* tree, QTreeWidgetItem* item, int width)
{
    if (const QWidget* cell = tree->itemWidget(item, 0)) {
        item->setSizeHint(0, neededSize(cell, width));
    }
    for (int child = 0; child < item->childCount(); ++child) {
        fitItem(tree, item->child(child), width);
    }
}

} // namespace

namespace CommentRowHeights {

void fit(QTreeWidget* tree)
{
    const int width = tree->viewport()->width();
    for (int top = 0; top < tree->topLevelItemCount(); ++top) {
        fitItem(tree, tree->topLevelItem(top), width);
    }
    tree->doItemsLayout();
}

} // namespace CommentRowHeights
