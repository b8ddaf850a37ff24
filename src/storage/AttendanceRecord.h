#pragma once

#include "storage/AttendanceKind.h"
#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// One abnormal day of a student, a row of `student_attendance`. A student has
// at most one live mark per day; a day without a mark was a normal day.
struct AttendanceRecord : SyncedRecord {
    QString localId;
    std::optional<QString> serverId;
    QString studentLocalId;
    QString ownerUserId;
    // "yyyy-MM-dd"; compared as text.
    QString occurDate;
    AttendanceKind kind;
    std::optional<QString> note;

    bool operator==(const AttendanceRecord& other) const = default;
};
