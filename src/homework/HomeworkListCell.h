#pragma once

#include <QStyledItemDelegate>

// How a row of the homework list looks: the subject badge, the title on its
// right, and the due day with the hand-in summary below, with a disclosure
// chevron at the trailing edge.
class HomeworkListCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit HomeworkListCell(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
