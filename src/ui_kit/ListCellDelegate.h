#pragma once

#include <QStyledItemDelegate>
#include <functional>

// A record list's cell: the card behind the row, then what the feature's row
// shows, painted antialiased with the painter saved and restored around it.
// A row is as wide as the list and as high as the feature's height function
// says, so a feature's cell only gives its two functions.
//
// A cell may have parts that act on their own, painted like the rest (a
// button, a chip): the feature says which part, by its number, lies under a
// point, and what a click on it does. A RowListView hands the part its
// clicks; the row under a part is neither selected nor opened by them.
class ListCellDelegate : public QStyledItemDelegate {
public:
    using Height = std::function<int(const QStyleOptionViewItem& option, const QModelIndex& index)>;
    using Content =
        std::function<void(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)>;
    // The number of the part at `at`, or -1 where there is none.
    using PartAt =
        std::function<int(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& at)>;
    using PartClicked = std::function<void(const QModelIndex& index, int part)>;
    // The tool tip at `at`, or none.
    using ToolTip = std::function<QString(const QStyleOptionViewItem& option, const QModelIndex& index,
                                          const QPoint& at)>;

    ListCellDelegate(Height height, Content content, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void setParts(PartAt partAt, PartClicked clicked);
    int partAt(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& at) const;
    void clickPart(const QModelIndex& index, int part) const;

    void setToolTips(ToolTip toolTip);
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    Height height_;
    Content content_;
    PartAt partAt_;
    PartClicked partClicked_;
    ToolTip toolTip_;
};
