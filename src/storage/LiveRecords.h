#pragma once

#include <QList>

// The records of `records` not marked deleted, in their order.
template <typename Record> QList<Record> liveRecords(const QList<Record>& records)
{
    QList<Record> result;
    for (const Record& record : records) {
        if (!record.deletedAt) {
            result << record;
        }
    }
    return result;
}
