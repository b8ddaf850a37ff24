#pragma once

#include "storage/SyncStatus.h"

#include <QString>
#include <optional>

// A duty group; its sort order is its place in the rotation.
struct DutyGroup {
    QString localId;
    QString ownerUserId;
    QString title;
    qint64 sortOrder = 0;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;

    // A new group: fresh id, created now, pending_create at version 0.
    static DutyGroup blank(const QString& ownerUserId, const QString& title, qint64 sortOrder);
};
