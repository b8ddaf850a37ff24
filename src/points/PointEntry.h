#pragma once

#include "storage/SyncStatus.h"

#include <QString>
#include <optional>

// One change of one student's points: a line of the ledger.
struct PointEntry {
    QString localId;
    QString ownerUserId;
    QString studentLocalId;
    // The rule applied; none for a custom score.
    std::optional<QString> ruleLocalId;
    QString title;
    // The change as recorded, after the floor at zero.
    qint64 delta = 0;
    QString occurDate;
    std::optional<QString> note;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;

    QString deltaText() const;
};
