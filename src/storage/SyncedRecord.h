#pragma once

#include "storage/SyncStatus.h"

#include <QtGlobal>
#include <optional>

// The bookkeeping every stored record carries after its own fields: when it
// was made and last changed, when it was marked deleted, and its sync state
// and version. Records derive from it; RecordSyncFields moves it between a
// record and the store's rows.
struct SyncedRecord {
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;

    // A record made at `now`: created and last changed then.
    void madeAt(qint64 now)
    {
        createdAt = now;
        updatedAt = now;
    }

    bool operator==(const SyncedRecord&) const = default;
};
