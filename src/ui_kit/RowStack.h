#pragma once

#include <QList>
#include <QScrollArea>

class QVBoxLayout;

// A scrolling column of row widgets, for lists whose rows are widgets of
// their own (a class, a lesson swap) rather than cells of an item view: the
// rows on the background with a separator between them, and what follows the
// rows (a note) under them. setRows() replaces them all at once.
class RowStack : public QScrollArea {
    Q_OBJECT
public:
    // The separators start `separatorInset` px from the left and end 16 px
    // from the right.
    RowStack(const QString& objectName, int separatorInset, QWidget* parent = nullptr);

    // Replaces the rows. The old ones leave the list at once and are deleted
    // later: the click that asked for new rows may still be running in one.
    void setRows(const QList<QWidget*>& rows);
    QList<QWidget*> rows() const { return rows_; }

    // The content under the rows, for a note that scrolls with them.
    void addBelow(QWidget* widget);

private:
    int separatorInset_ = 16;
    QWidget* content_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    QVBoxLayout* below_ = nullptr;
    QList<QWidget*> rows_;
};
