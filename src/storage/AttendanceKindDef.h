#pragma once

#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// One class's definition of an attendance kind, a row of `attendance_kinds`.
struct AttendanceKindDef : SyncedRecord {
    QString localId;
    QString ownerUserId;
    // Unique within the class, deleted rows included.
    QString code;
    QString title;
    // 0xRRGGBB; only the low 24 bits count.
    qint64 colorHex = 0;
    int sortOrder = 0;
    bool isBuiltin = false;

    bool operator==(const AttendanceKindDef& other) const = default;
};
