#pragma once

#include "storage/RecordSync.h"
#include "storage/SQLiteRow.h"
#include "storage/SQLiteValue.h"
#include "storage/SyncStatus.h"

// Moves the shared bookkeeping between a record and RecordSync's values. Works
// for every record type with the shared fields; `serverId` is used when the
// record has one.
template <typename Record> RecordSync::StoredSyncRow storedSyncRowOf(const Record& record)
{
    RecordSync::StoredSyncRow stored;
    stored.createdAt = record.createdAt;
    if constexpr (requires { record.serverId; }) {
        stored.serverId = record.serverId;
    }
    stored.syncStatus = record.syncStatus;
    stored.syncVersion = record.syncVersion;
    stored.deletedAt = record.deletedAt;
    return stored;
}

// The bookkeeping of a record that may not be stored yet.
template <typename Record>
std::optional<RecordSync::StoredSyncRow> storedSyncRowIfAny(const std::optional<Record>& record)
{
    return record ? std::optional(storedSyncRowOf(*record)) : std::nullopt;
}

template <typename Record> void applySyncFields(Record& record, const RecordSync::SyncFields& fields)
{
    record.createdAt = fields.createdAt;
    record.updatedAt = fields.updatedAt;
    record.deletedAt = fields.deletedAt;
    record.syncStatus = fields.syncStatus;
    record.syncVersion = fields.syncVersion;
    if constexpr (requires { record.serverId; }) {
        record.serverId = fields.serverId;
    }
}

template <typename Record> RecordSync::SyncFields syncFieldsOf(const Record& record)
{
    RecordSync::SyncFields fields;
    fields.createdAt = record.createdAt;
    fields.updatedAt = record.updatedAt;
    fields.deletedAt = record.deletedAt;
    fields.syncStatus = record.syncStatus;
    fields.syncVersion = record.syncVersion;
    if constexpr (requires { record.serverId; }) {
        fields.serverId = record.serverId;
    }
    return fields;
}

// The record's values followed by its bookkeeping, in the order of
// RecordSync::recordTailColumns().
template <typename Record> SQLiteBinds withRecordTail(SQLiteBinds binds, const Record& record)
{
    const SQLiteBinds tail = RecordSync::recordTailBinds(syncFieldsOf(record));
    binds.insert(binds.end(), tail.begin(), tail.end());
    return binds;
}

// Reads the five bookkeeping columns that end a record's select list
// (created_at, updated_at, deleted_at, sync_status, sync_version), starting at
// column `first`. NULL times and version read as 0, an unknown state as
// `unknownState` (pending_create unless the store's rule says otherwise).
template <typename Record>
void readRecordTail(const SQLiteRow& row, int first, Record& record,
                    SyncStatus unknownState = SyncStatus::PendingCreate)
{
    record.createdAt = row.int64(first);
    record.updatedAt = row.int64(first + 1);
    record.deletedAt = row.optionalInt64(first + 2);
    record.syncStatus = syncStatusFromCode(row.optionalText(first + 3).value_or(QString())).value_or(unknownState);
    record.syncVersion = row.int64(first + 4);
}
