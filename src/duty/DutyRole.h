#pragma once

#include "storage/SyncStatus.h"

#include <QString>
#include <optional>

// One of the class's duty roles: the leader ("组长") first, then chores.
struct DutyRole {
    QString localId;
    QString ownerUserId;
    QString title;
    bool isLeader = false;
    qint64 sortOrder = 0;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;
};
