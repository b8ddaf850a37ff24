#pragma once

#include <QList>
#include <QListWidget>
#include <QString>

// The plain lists of the seating feature's small screens (the student picker
// lists the whole class): a bold title over a grey detail per row, optionally
// a checkmark or a disclosure arrow, painted rather than built per row. A row
// is chosen by click or Enter; a deletable row goes by its context menu
// ("删除") or the Delete key.
class SeatingListView : public QListWidget {
    Q_OBJECT
public:
    struct Row {
        QString title;
        QString detail;
        bool checked = false;
        bool disclosure = false;
    };

    SeatingListView(int rowHeight, int titlePixelSize, QWidget* parent = nullptr);

    // As many rows as before keep the current row and the selection.
    void setRows(const QList<Row>& rows);
    const QList<Row>& rows() const { return rows_; }
    void setDeletable(bool deletable) { deletable_ = deletable; }
    // Rows that show no selection and do nothing when chosen.
    void setChoosable(bool choosable);

Q_SIGNALS:
    void rowChosen(int index);
    void deleteRequested(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class RowCell;

    void showRowMenu(const QPoint& pos);

    int rowHeight_;
    int titlePixelSize_;
    bool deletable_ = false;
    bool choosable_ = true;
    QList<Row> rows_;
};
