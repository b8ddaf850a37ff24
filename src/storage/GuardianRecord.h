#pragma once

#include "storage/GuardianRelation.h"
#include "storage/SyncStatus.h"

#include <QString>
#include <optional>

// One row of `student_guardians`. The guardian with the lowest sortOrder is
// the student's primary guardian.
struct GuardianRecord {
    QString localId;
    std::optional<QString> serverId;
    QString studentLocalId;
    QString name;
    QString phone;
    GuardianRelation relation = GuardianRelation::father();
    int sortOrder = 0;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;

    static GuardianRecord blank(const QString& studentLocalId, int sortOrder);
};
