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

// Copies the bookkeeping between a record and RecordSync::SyncFields, either
// way; the server id only when both sides have one.
template <typename To, typename From> void copySyncFields(To& to, const From& from)
{
    to.createdAt = from.createdAt;
    to.updatedAt = from.updatedAt;
    to.deletedAt = from.deletedAt;
    to.syncStatus = from.syncStatus;
    to.syncVersion = from.syncVersion;
    if constexpr (requires { to.serverId = from.serverId; }) {
        to.serverId = from.serverId;
    }
}

template <typename Record> void applySyncFields(Record& record, const RecordSync::SyncFields& fields)
{
    copySyncFields(record, fields);
}

template <typename Record> RecordSync::SyncFields syncFieldsOf(const Record& record)
{
    RecordSync::SyncFields fields;
    copySyncFields(fields, record);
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
