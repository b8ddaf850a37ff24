#pragma once

#include "storage/SQLiteRow.h"
#include "storage/SyncStatus.h"

// Reads the five bookkeeping columns that end a record's select list
// (created_at, updated_at, deleted_at, sync_status, sync_version), starting at
// column `first`. NULL times and version read as 0, an unknown state as
// pending_create.
template <typename Record> void readRecordTail(const SQLiteRow& row, int first, Record& record)
{
    record.createdAt = row.int64(first);
    record.updatedAt = row.int64(first + 1);
    record.deletedAt = row.optionalInt64(first + 2);
    record.syncStatus = syncStatusOrPendingCreate(row.optionalText(first + 3));
    record.syncVersion = row.int64(first + 4);
}
