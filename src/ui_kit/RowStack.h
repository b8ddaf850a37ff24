#pragma once

#include <QList>
#include <QScrollArea>
#include <functional>

class QVBoxLayout;

// A scrolling column of row widgets, for lists whose rows are widgets of
// their own (a class, a lesson swap, a student on the point board) rather than
// cells of an item view: the rows on the background, with a separator between
// them or none, and what follows the rows (a note, room for a floating bar)
// under them. setRows() replaces them all at once; setRowCount() keeps the
// rows it has, so a reload rebinds rows instead of rebuilding them.
class RowStack : public QScrollArea {
    Q_OBJECT
public:
    // The separators start `separatorInset` px from the left and end 16 px
    // from the right; a negative inset draws none.
    RowStack(const QString& objectName, int separatorInset, QWidget* parent = nullptr);

    // Replaces the rows. The old ones leave the list at once and are deleted
    // later: the click that asked for new rows may still be running in one.
    void setRows(const QList<QWidget*>& rows);
    // Grows or shrinks the column to `count` rows, making new ones with `make`.
    void setRowCount(int count, const std::function<QWidget*(QWidget* parent)>& make);
    QList<QWidget*> rows() const { return rows_; }
    int rowCount() const { return int(rows_.size()); }
    template <typename Row> Row* rowAs(int index) const { return static_cast<Row*>(rows_.value(index)); }

    // The content under the rows, for a note that scrolls with them.
    void addBelow(QWidget* widget);

private:
    void appendRow(QWidget* row);
    static void retire(QWidget* widget);

    int separatorInset_ = 16;
    QWidget* content_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    QVBoxLayout* below_ = nullptr;
    QList<QWidget*> rows_;
    QList<QWidget*> separators_;
};
