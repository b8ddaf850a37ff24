#pragma once

#include "storage/BehaviorKind.h"
#include "storage/SyncStatus.h"

#include <QString>
#include <optional>

// A dated note about a student's conduct, a row of `student_behaviors`.
struct BehaviorRecord {
    QString localId;
    std::optional<QString> serverId;
    QString studentLocalId;
    QString ownerUserId;
    // "yyyy-MM-dd", as given when the note was added; never changed.
    QString occurDate;
    BehaviorKind kind = BehaviorKind::Other;
    QString content;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;

    bool operator==(const BehaviorRecord& other) const = default;
};
