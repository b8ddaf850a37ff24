#pragma once

#include <QStyledItemDelegate>

#include <functional>

// A record list's cell: the card behind the row, then what the feature's row
// shows, painted antialiased with the painter saved and restored around it.
// A row is as wide as the list and as high as the feature's height function
// says, so a feature's cell only gives its two functions.
class ListCellDelegate : public QStyledItemDelegate {
public:
    using Height = std::function<int(const QStyleOptionViewItem& option, const QModelIndex& index)>;
    using Content =
        std::function<void(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)>;

    ListCellDelegate(Height height, Content content, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Height height_;
    Content content_;
};
