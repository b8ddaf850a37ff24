#pragma once

#include <QStyledItemDelegate>

// A row of the countdown list: the days and their unit in a column, the
// title with the pin mark, and the meta line.
class CountdownCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CountdownCell(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
