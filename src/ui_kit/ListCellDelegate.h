#pragma once

#include <QStyledItemDelegate>
#include <functional>

// A record list's cell: the card behind the row, then what the feature's row
// shows, painted antialiased with the painter saved and restored around it.
// A row is as wide as the list and as high as the feature's height function
// says, so a feature's cell only gives its two functions. Where that height
// does not depend on the row, the rows share one height and a list lays them
// out as such: it asks for the height once per layout, not once per row, so a
// keystroke or a change costs what the rows shown cost, not the whole class.
//
// A cell may have parts that act on their own, painted like the rest (a
// button, a chip): the feature says where its parts are, numbered in that
// order, and what a click on one does. A RowListView hands a part its clicks
// (they make the row under it current without opening it) and its keys:
// Left and Right go from part to part of the current row, Space presses the
// one with the focus, which shows a ring.
class ListCellDelegate : public QStyledItemDelegate {
public:
    using Height = std::function<int(const QStyleOptionViewItem& option, const QModelIndex& index)>;
    // The height of every row at the option's width.
    using SharedHeight = std::function<int(const QStyleOptionViewItem& option)>;
    using Content =
        std::function<void(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)>;
    // Where the parts of the row are.
    using PartRects = std::function<QList<QRect>(const QStyleOptionViewItem& option, const QModelIndex& index)>;
    using PartClicked = std::function<void(const QModelIndex& index, int part)>;
    // The tool tip at `at`, or none.
    using ToolTip = std::function<QString(const QStyleOptionViewItem& option, const QModelIndex& index,
                                          const QPoint& at)>;

    ListCellDelegate(Height height, Content content, QObject* parent);
    ListCellDelegate(SharedHeight height, Content content, QObject* parent);

    // Whether every row is as high as every other at one width.
    bool rowsShareHeight() const { return rowsShareHeight_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where a click on a part leaves the keys: on the part, for Space to
    // press it again (a chip that acts in place), or on its row, for a part
    // that opens something over the list (a screen, a sheet, a prompt): back
    // from there no ring stays on a part, and Enter acts on the row, as it
    // shows.
    enum class ClickKeys { OnPart, OnRow };

    void setParts(PartRects rects, PartClicked clicked, ClickKeys clickKeys = ClickKeys::OnPart);
    ClickKeys clickKeys() const { return clickKeys_; }
    QList<QRect> partRects(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The number of the part at `at`, or -1 where there is none.
    int partAt(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& at) const;
    void clickPart(const QModelIndex& index, int part) const;

    void setToolTips(ToolTip toolTip);
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    void paintFocusedPart(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    Height height_;
    bool rowsShareHeight_ = false;
    Content content_;
    PartRects partRects_;
    PartClicked partClicked_;
    ClickKeys clickKeys_ = ClickKeys::OnPart;
    ToolTip toolTip_;
};
