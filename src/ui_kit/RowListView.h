#pragma once

#include "ui_kit/ClickBurst.h"

#include <QListView>
#include <QPersistentModelIndex>

class ListCellDelegate;

// A list of rows from top to bottom that is never wider than its pane. Its
// rows are measured at the width the list shows them (keeping room for the
// vertical scroll bar before it appears), so a row's texts and its trailing
// marks (an urgent dot, a chevron) stay in view at every window size; when
// the list's width changes the rows are measured again; it never scrolls
// sideways. Every list of records uses it in place of a plain QListView.
//
// A click on a part of a painted cell (ListCellDelegate::setParts) goes to
// that part: it does not open the row, and the pointer turns to a hand over
// it. It makes the row current, the list holding the keys on that part, as
// they would be had the keys gone there (or on the row alone, where the cell
// says its parts lead elsewhere: ListCellDelegate::ClickKeys). From the keyboard, Left and Right
// move the focus between the parts of the current row (it stays on the same
// part from row to row, so one column of chips is gone through with Down and
// Space) and Space presses the part with the focus.
//
// A burst of clicks (a double or a triple click) whose first click changed
// the rows (took its row off the list, as 已交 does under 未交) ends there:
// the later presses would land on the row that moved up under the pointer.
// Where the rows stay, each click of a double click is a click of its own.
class RowListView : public QListView {
    Q_OBJECT
public:
    explicit RowListView(QWidget* parent = nullptr);

    // The width a row is measured at.
    int rowWidth() const;
    // The part of the row at `at` (viewport coordinates), or -1.
    int partAt(const QPoint& at) const;
    // Where the parts of the row at `index` are, in viewport coordinates.
    QList<QRect> partRects(const QModelIndex& index) const;
    // The part the keys act on in the current row, or -1.
    int focusedPart() const;
    // Room under the last row (for a bar that floats over the list's foot),
    // reached by scrolling to the end.
    void setRoomBelow(int pixels);
    // A band at the list's foot that no row enters at any scroll: the rows
    // end above it and scroll within what is left.
    void setBandBelow(int pixels);

    void setModel(QAbstractItemModel* model) override;

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ListCellDelegate* cellFor(const QModelIndex& index) const;
    bool pressPart(QMouseEvent* event);
    void takeKeysAt(const QModelIndex& index, int part);
    // Whether `press` goes on a burst whose first click changed the rows.
    bool dropsPress(QMouseEvent* press);
    bool moveFocusedPart(int step);

    int focusedPart_ = -1;
    int roomBelow_ = 0;
    QPersistentModelIndex pressedIndex_;
    int pressedPart_ = -1;
    ClickBurst burst_;
    // The rows were listed again, taken off or added since a burst began.
    bool rowsChanged_ = false;
    QList<QMetaObject::Connection> rowWatch_;
    bool droppingRelease_ = false;
};
