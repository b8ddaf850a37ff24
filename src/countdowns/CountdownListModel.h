#pragma once

#include "countdowns/CountdownRecord.h"

#include <QAbstractListModel>

// The rows of the countdown list with the texts their cells show.
class CountdownListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { DaysTextRole = Qt::UserRole + 1, DaysColorRole, UnitTextRole, MetaTextRole, PinTextRole };

    explicit CountdownListModel(QObject* parent = nullptr);

    void setRecords(const QList<CountdownRecord>& records);
    const CountdownRecord& record(int row) const { return records_.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // "生日  ·  3/5  ·  每年  ·  还有 N 天".
    static QString metaText(const CountdownRecord& record);

private:
    QList<CountdownRecord> records_;
};
