#pragma once

#include "storage/SyncStatus.h"

#include <QString>
#include <optional>

// A named point change the teacher taps on the board ("课堂发言 +2").
struct PointRule {
    QString localId;
    QString ownerUserId;
    QString title;
    qint64 delta = 0;
    qint64 sortOrder = 0;
    bool isBuiltin = false;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;

    QString deltaText() const;
};
