#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QWidget;

// The keys of a list of rows: Up and Down move the focus to the row above or
// below, Home and End to the first and the last, and Enter or Return opens
// the focused row as a click would. The rows are asked for at every key, so a
// list that rebuilds its rows keeps its keys.
class RowListKeys : public QObject {
    Q_OBJECT
public:
    using Rows = std::function<QList<QWidget*>()>;
    using Open = std::function<void(QWidget* row)>;

    // `list` holds every row. Without `open`, a row that is a button is clicked.
    static void install(QWidget* list, Rows rows, Open open = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RowListKeys(QWidget* list, Rows rows, Open open);
    void focusRow(QWidget* row);

    Rows rows_;
    Open open_;
};
