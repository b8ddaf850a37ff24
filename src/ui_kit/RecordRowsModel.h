#pragma once

#include "ui_kit/RecordListModel.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <utility>

// A record list's model over a list of `Record`s, one row each: it answers
// the row count, the record's key (its local id, or its student's) and turns
// away indexes off the list, so a feature's model only says what a record
// shows under each role.
template <typename Record>
class RecordRowsModel : public RecordListModel {
public:
    using RecordListModel::RecordListModel;

    const QList<Record>& records() const { return records_; }
    const Record& record(int row) const { return records_.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(records_.size());
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= records_.size()) {
            return {};
        }
        if (role == RecordKeyRole) {
            return keyOf(records_.at(index.row()));
        }
        return recordData(records_.at(index.row()), index.row(), role);
    }

protected:
    // What `record`, at `row`, shows under `role`.
    virtual QVariant recordData(const Record& record, int row, int role) const = 0;

    // Replaces every row; `alongside` sets, within the same reset, what the
    // rows read besides their records.
    template <typename Alongside>
    void resetRecords(const QList<Record>& records, Alongside&& alongside)
    {
        beginResetModel();
        records_ = records;
        alongside();
        endResetModel();
    }
    void resetRecords(const QList<Record>& records)
    {
        resetRecords(records, [] {});
    }

    // Takes `records` in place of the rows. When they are the records shown
    // already, in the same order (`key` tells one record from another), only
    // the rows that now show something else (`showsSame` tells) are
    // repainted; otherwise every row is replaced.
    template <typename Key, typename ShowsSame>
    void refreshRecords(const QList<Record>& records, Key key, ShowsSame showsSame)
    {
        const bool sameRows =
            records.size() == records_.size() &&
            std::equal(records.cbegin(), records.cend(), records_.cbegin(),
                       [&key](const Record& now, const Record& shown) { return key(now) == key(shown); });
        if (!sameRows) {
            resetRecords(records);
            return;
        }
        const QList<Record> shown = std::exchange(records_, records);
        for (qsizetype row = 0; row < records_.size(); ++row) {
            if (!showsSame(records_.at(row), shown.at(row))) {
                const QModelIndex changed = this->index(int(row));
                Q_EMIT this->dataChanged(changed, changed);
            }
        }
    }

private:
    static QVariant keyOf(const Record& record)
    {
        if constexpr (requires { QString(record.localId); }) {
            return record.localId;
        } else if constexpr (requires { QString(record.student.localId); }) {
            return record.student.localId;
        } else {
            return {};
        }
    }

    QList<Record> records_;
};
