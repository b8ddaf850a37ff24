#pragma once

#include "storage/SyncStatus.h"

#include <QString>
#include <optional>

// A student's place in a duty group; position i takes role i on a day
// without role rotation.
struct DutyMember {
    QString localId;
    QString ownerUserId;
    QString groupLocalId;
    QString studentLocalId;
    qint64 sortOrder = 0;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;
};
