#pragma once

#include <QList>
#include <QScrollArea>
#include <functional>

class QVBoxLayout;

// A vertical, scrolling column of row widgets that are kept and rebound from
// one load to the next, so a reload repaints rows instead of rebuilding them.
class PointRowsArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PointRowsArea(QWidget* parent = nullptr);

    // Grows or shrinks the column to `count` rows, making new ones with `make`.
    void setRowCount(int count, const std::function<QWidget*(QWidget* parent)>& make);
    int rowCount() const { return int(rows_.size()); }
    QWidget* row(int index) const { return rows_.value(index); }
    template <typename Row> Row* rowAs(int index) const { return static_cast<Row*>(row(index)); }

private:
    QWidget* content_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QList<QWidget*> rows_;
};
