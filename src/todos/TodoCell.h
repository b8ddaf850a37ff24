#pragma once

#include <QStyledItemDelegate>

struct TeacherTodo;

// Paints one row of the to-do list (no widget per row: the done filter holds
// thousands): the kind badge, the title, the meta line and the urgent dot.
class TodoCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TodoCell(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // "  备课  ": the kind title with room around it.
    static QString badgeText(const TeacherTodo& todo);
    // Every row has this height, so the list lays thousands of rows out at once.
    static int rowHeight();
};
