/*
 * Checks the row first and throws before touching storage, so a refused delete neither writes
 * anything nor posts pointDidChange.
 */
#include "points/PointRecordRemoval.h"

#include "points/PointStoreError.h"
#include "storage/StoreNotifications.h"

void removeOrMarkPointRecord(const QString& table, const QString& localId,
                             const std::optional<RecordSync::StoredSyncRow>& stored)
{
    if (!stored || stored->deletedAt) {
        throw PointStoreError::notFound();
    }
    RecordSync::deleteOrMarkLocked(table, localId, *stored, RecordSync::nowMs());
    StoreNotifications::post(StoreNotifications::pointDidChange);
}
