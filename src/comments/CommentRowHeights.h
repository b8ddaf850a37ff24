#pragma once

class QTreeWidget;

// Rows of automatic height: every row shown by an item widget gets the height
// that widget needs at the view's current width. Called after filling and on
// every resize of the view.
namespace CommentRowHeights {

void fit(QTreeWidget* tree);

} // namespace CommentRowHeights
