#pragma once

#include <QStyledItemDelegate>

// Rows of the popover lists: fixed height, 14-px side insets, a hairline
// between rows and the checkmark of a chosen row on the right.
class PopoverListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Item data role holding true for a row that shows the checkmark.
    static constexpr int CheckedRole = Qt::UserRole + 1;

    PopoverListDelegate(int rowHeight, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int rowHeight_;
};
