#pragma once

#include "storage/SQLiteValue.h"
#include "storage/SyncStatus.h"

#include <QString>
#include <QStringList>
#include <optional>

// The bookkeeping every record store shares: identity, times, sync state and
// version, the upsert statement and the remove-or-mark rule of deletions.
// Table and column names passed here are the program's own constants.
namespace RecordSync {

// Milliseconds since 1970, truncated.
qint64 nowMs();
// A fresh record id: a lower-case UUID without braces.
QString newLocalId();

// The bookkeeping of a row as stored, marked rows included.
struct StoredSyncRow {
    qint64 createdAt = 0;
    std::optional<QString> serverId;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;
    std::optional<qint64> deletedAt;
};

// Looks a row up by `keyColumn` = `key` (usually local_id), deleted rows
// included. Runs in place when called inside a transaction.
std::optional<StoredSyncRow> storedRow(const QString& table, const QString& keyColumn, const QString& key);

// The shared columns a write stores.
struct SyncFields {
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<QString> serverId;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 1;
};

// The bookkeeping of a write: a new row starts pending_create at version 1; a
// stored row keeps its creation time and server id, is revived, raised one
// version and becomes pending_update unless it is still pending_create.
SyncFields nextSyncFields(const std::optional<StoredSyncRow>& stored, qint64 now,
                          const std::optional<QString>& recordServerId = {});

// The bookkeeping of the stores whose saves touch the state only when it is
// "synced": a new row starts pending_create at version 1 (or `bulkVersion` for
// rows made in bulk); a stored row keeps its creation time, becomes
// pending_update when it was synced and keeps any other state, and is raised
// one version. With `deletedRowStartsAnew`, a stored row marked deleted is
// saved as a new one.
SyncFields nextSyncFieldsChangingOnlySynced(const std::optional<StoredSyncRow>& stored, qint64 now,
                                            bool deletedRowStartsAnew = false);
// A row made in bulk (a split, an import, seeded defaults): pending_create at version 0.
SyncFields bulkSyncFields(qint64 now);

// The five columns that end a record row, in table order.
QStringList recordTailColumns();
// Binds of created_at, updated_at, deleted_at, sync_status, sync_version.
SQLiteBinds recordTailBinds(const SyncFields& fields);
// server_id bound as an optional text (trimmed, empty becomes NULL).
SQLiteValue serverIdBind(const SyncFields& fields);

// INSERT naming every column, then ON CONFLICT(conflict columns) DO UPDATE SET
// every other column to its excluded value, except those in `keptOnConflict`
// and created_at, which a later write never changes.
QString upsertSql(const QString& table, const QStringList& columns, const QStringList& keptOnConflict,
                  const QStringList& conflictColumns = {QStringLiteral("local_id")});

// True when deleting this row removes it (never synchronised and without a
// server id); otherwise it is marked deleted.
bool deleteRemovesRow(const StoredSyncRow& stored);

// Removes or marks one row by local_id; returns true when it was removed. A
// parent's answer decides for its children (removeOrMarkChildrenLocked).
bool deleteOrMarkLocked(const QString& table, const QString& localId, const StoredSyncRow& stored, qint64 now);

// The delete of the stores whose rows carry their class: a row still
// pending_create is removed, any other is marked deleted (now, pending_delete,
// one version up); both only where owner_user_id is `classId`.
void deleteOrMarkInClass(const QString& table, const QString& localId, const QString& classId,
                         SyncStatus storedStatus, qint64 now);

// Removes every row whose `parentColumn` is `parentId`, or marks those not
// marked yet with `now`, pending_delete and a raised version.
void removeOrMarkChildrenLocked(const QString& table, const QString& parentColumn, const QString& parentId,
                                bool remove, qint64 now);

} // namespace RecordSync
