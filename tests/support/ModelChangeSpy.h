#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QSet>
#include <algorithm>

// What a list's model has told its views since the spy was made: whether it
// replaced every row, and which rows it asked them to repaint.
class ModelChangeSpy {
public:
    explicit ModelChangeSpy(const QAbstractItemModel* model)
    {
        QObject::connect(model, &QAbstractItemModel::modelReset, &context_,
                         [this] { everyRowReplaced_ = true; });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &context_,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             for (int row = from.row(); row <= to.row(); ++row) {
                                 repainted_.insert(row);
                             }
                         });
    }

    bool everyRowReplaced() const { return everyRowReplaced_; }

    QList<int> rowsRepainted() const
    {
        QList<int> rows(repainted_.cbegin(), repainted_.cend());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

private:
    QObject context_;
    bool everyRowReplaced_ = false;
    QSet<int> repainted_;
};
