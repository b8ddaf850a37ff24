#pragma once

#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// A duty group; its sort order is its place in the rotation.
struct DutyGroup : SyncedRecord {
    QString localId;
    QString ownerUserId;
    QString title;
    qint64 sortOrder = 0;

    // A new group: fresh id, created now, pending_create at version 0.
    static DutyGroup blank(const QString& ownerUserId, const QString& title, qint64 sortOrder);
};
