#pragma once

#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// One of the class's duty roles: the leader ("组长") first, then chores.
struct DutyRole : SyncedRecord {
    QString localId;
    QString ownerUserId;
    QString title;
    bool isLeader = false;
    qint64 sortOrder = 0;
};
