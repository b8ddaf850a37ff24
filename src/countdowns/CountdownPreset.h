#pragma once

#include "countdowns/CountdownRecord.h"

#include <QList>
#include <optional>

// A one-tap template: a fixed month and day, or a number of days from today.
struct CountdownPreset {
    QString title;
    CountdownKind kind = CountdownKind::Other;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> offsetDays;
    bool yearly = false;

    // 期末考试, 中考, 高考, 开学, 暑假, 寒假, 元旦, 劳动节, 儿童节, 国庆.
    static const QList<CountdownPreset>& all();

    // A new record: a fixed date lands on this year's day while it is today or
    // ahead, else next year's.
    CountdownRecord makeRecord(const QString& ownerUserId) const;
};
