#pragma once

#include "countdowns/CountdownRecord.h"
#include "ui_kit/RecordRowsModel.h"

#include <QHash>

// The rows of the countdown list with the texts their cells show.
class CountdownListModel : public RecordRowsModel<CountdownRecord> {
    Q_OBJECT
public:
    enum CountdownRole { DaysTextRole = FirstOwnRole, DaysColorRole, UnitTextRole, PinTextRole };

    explicit CountdownListModel(QObject* parent = nullptr);

    // `titles`: record id → the title the row shows (CountdownShownTitles).
    void setRecords(const QList<CountdownRecord>& records, const QHash<QString, QString>& titles);
    // "生日  ·  3/5  ·  每年  ·  还有 N 天".
    static QString metaText(const CountdownRecord& record);

private:
    QHash<QString, QString> titles_;

    QVariant recordData(const CountdownRecord& record, int row, int role) const override;
};
