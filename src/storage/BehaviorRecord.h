#pragma once

#include "storage/BehaviorKind.h"
#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// A dated note about a student's conduct, a row of `student_behaviors`.
struct BehaviorRecord : SyncedRecord {
    QString localId;
    std::optional<QString> serverId;
    QString studentLocalId;
    QString ownerUserId;
    // "yyyy-MM-dd", as given when the note was added; never changed.
    QString occurDate;
    BehaviorKind kind = BehaviorKind::Other;
    QString content;

    bool operator==(const BehaviorRecord& other) const = default;
};
