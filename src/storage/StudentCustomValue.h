#pragma once

#include "storage/SyncStatus.h"

#include <QString>
#include <optional>

// One student's value in one of the class's own columns, a row of
// `student_custom_values`.
struct StudentCustomValue {
    QString localId;
    QString ownerUserId;
    QString studentLocalId;
    QString fieldLocalId;
    QString value;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;

    // Every field counts; texts compare canonically.
    bool operator==(const StudentCustomValue& other) const;
};
