#pragma once

#include "storage/SyncStatus.h"

#include <QString>
#include <optional>

// One class's definition of an attendance kind, a row of `attendance_kinds`.
struct AttendanceKindDef {
    QString localId;
    QString ownerUserId;
    // Unique within the class, deleted rows included.
    QString code;
    QString title;
    // 0xRRGGBB; only the low 24 bits count.
    qint64 colorHex = 0;
    int sortOrder = 0;
    bool isBuiltin = false;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;

    bool operator==(const AttendanceKindDef& other) const = default;
};
