#pragma once

#include <QStyledItemDelegate>

// A row of the mistake list: the first photo's thumbnail (or a square in the
// subject's tint), the subject badge, the question (greyed once mastered) and
// the meta line. Thumbnails are decoded when a row is painted, at 140 px, and
// cached, so rows out of view cost nothing.
class MistakeCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MistakeCell(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
