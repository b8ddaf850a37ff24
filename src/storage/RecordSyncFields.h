#pragma once

#include "storage/RecordSync.h"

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
