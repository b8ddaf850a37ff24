#pragma once

#include "storage/GuardianRelation.h"
#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// One row of `student_guardians`. The guardian with the lowest sortOrder is
// the student's primary guardian.
struct GuardianRecord : SyncedRecord {
    QString localId;
    std::optional<QString> serverId;
    QString studentLocalId;
    QString name;
    QString phone;
    GuardianRelation relation = GuardianRelation::father();
    int sortOrder = 0;

    static GuardianRecord blank(const QString& studentLocalId, int sortOrder);
};
