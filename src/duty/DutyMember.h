#pragma once

#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// A student's place in a duty group; position i takes role i on a day
// without role rotation.
struct DutyMember : SyncedRecord {
    QString localId;
    QString ownerUserId;
    QString groupLocalId;
    QString studentLocalId;
    qint64 sortOrder = 0;
};
