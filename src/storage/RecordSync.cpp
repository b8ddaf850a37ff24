/*
 * Builds the SQL and the bookkeeping values with which record stores save and delete rows. A save
 * typically reads the old row with storedRow(), derives the next state with one of the
 * nextSyncFields functions, and binds it through recordTailBinds() to a statement from
 * upsertSql(). A delete either drops the row or keeps it marked as pending_delete, so that the
 * deletion itself can still be synchronised. Values are bound, while table and column names are
 * spliced into the text after requireSchemaNames() has checked them.
 */
#include "storage/RecordSync.h"

#include "platform/Clock.h"
#include "storage/DatabaseSchema.h"
#include "storage/SQLiteDatabase.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>
#include <stdexcept>

namespace {

// Names are spliced into SQL text, so only the schema's own tables and plain
// lower-case column names are accepted.
void requireSchemaNames(const QString& table, const QStringList& columns)
{
    static const QRegularExpression plainName(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    // Throws before any statement is run, so a bad name changes no data.
    if (!DatabaseSchema::isKnownTable(table)) {
        throw std::invalid_argument("unknown table: " + table.toStdString());
    }
    for (const QString& column : columns) {
        if (!plainName.match(column).hasMatch()) {
            throw std::invalid_argument("bad column name: " + column.toStdString());
        }
    }
}

// Reads by position; the indexes must follow the select list in storedRow().
RecordSync::StoredSyncRow mapStoredRow(const SQLiteRow& row)
{
    RecordSync::StoredSyncRow stored;
    stored.createdAt = row.int64(0);
    stored.serverId = row.optionalText(1);
    stored.syncStatus = syncStatusOrPendingCreate(row.optionalText(2));
    stored.syncVersion = row.int64(3);
    stored.deletedAt = row.optionalInt64(4);
    return stored;
}

} // namespace

namespace RecordSync {

qint64 nowMs()
{
    return Clock::nowMs();
}

QString newLocalId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

std::optional<StoredSyncRow> storedRow(const QString& table, const QString& keyColumn, const QString& key)
{
    requireSchemaNames(table, {keyColumn});
    // A table without server_id selects NULL in its place, so the later columns keep their
    // positions and serverId reads as absent.
    const QString serverId = DatabaseSchema::tableHasServerId(table) ? QStringLiteral("server_id") : QStringLiteral("NULL");
    const QString sql = QStringLiteral("SELECT created_at, %1, sync_status, sync_version, deleted_at FROM %2 "
                                       "WHERE %3 = ? LIMIT 1")
                            .arg(serverId, table, keyColumn);
    const auto rows = SQLiteDatabase::shared().query(sql, {SQLiteValue::text(key)}, mapStoredRow);
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first();
}

SyncFields nextSyncFields(const std::optional<StoredSyncRow>& stored, qint64 now,
                          const std::optional<QString>& recordServerId)
{
    SyncFields fields;
    fields.updatedAt = now;
    if (!stored) {
        fields.createdAt = now;
        // The record's own server id counts only for a new row; for a stored one the id in the
        // table wins.
        fields.serverId = recordServerId;
        fields.syncStatus = SyncStatus::PendingCreate;
        fields.syncVersion = 1;
        return fields;
    }
    fields.createdAt = stored->createdAt;
    fields.serverId = stored->serverId;
    // A row still pending_create stays so, since it has yet to be created remotely. A synced row
    // at version 4 becomes pending_update at version 5. deletedAt stays unset in both cases, which
    // is what revives a marked row.
    fields.syncStatus = stored->syncStatus == SyncStatus::PendingCreate ? SyncStatus::PendingCreate
                                                                        : SyncStatus::PendingUpdate;
    fields.syncVersion = stored->syncVersion + 1;
    return fields;
}

SyncFields nextSyncFieldsChangingOnlySynced(const std::optional<StoredSyncRow>& stored, qint64 now,
                                            bool deletedRowStartsAnew)
{
    // Starting anew also drops the stored server id and resets the version to 1.
    if (!stored || (deletedRowStartsAnew && stored->deletedAt)) {
        return nextSyncFields(std::nullopt, now);
    }
    SyncFields fields = nextSyncFields(stored, now);
    // Replaces the state chosen by nextSyncFields(), which would turn any state but pending_create
    // into pending_update.
    fields.syncStatus = stored->syncStatus == SyncStatus::Synced ? SyncStatus::PendingUpdate : stored->syncStatus;
    return fields;
}

SyncFields bulkSyncFields(qint64 now)
{
    SyncFields fields = nextSyncFields(std::nullopt, now);
    // At version 0, the first later save through nextSyncFields() raises the row to 1.
    fields.syncVersion = 0;
    return fields;
}

QStringList recordTailColumns()
{
    return {QStringLiteral("created_at"), QStringLiteral("updated_at"), QStringLiteral("deleted_at"),
            QStringLiteral("sync_status"), QStringLiteral("sync_version")};
}

// The order must match recordTailColumns(), because the placeholders are filled by position.
SQLiteBinds recordTailBinds(const SyncFields& fields)
{
    return {SQLiteValue::integer(fields.createdAt), SQLiteValue::integer(fields.updatedAt),
            fields.deletedAt ? SQLiteValue::integer(*fields.deletedAt) : SQLiteValue::null(),
            SQLiteValue::text(syncStatusCode(fields.syncStatus)), SQLiteValue::integer(fields.syncVersion)};
}

SQLiteValue serverIdBind(const SyncFields& fields)
{
    return SQLiteValue::opt(fields.serverId);
}

// The caller binds values in the order of `columns`. For local_id, name and created_at, with
// local_id as the conflict column, an existing row only gets "name = excluded.name".
QString upsertSql(const QString& table, const QStringList& columns, const QStringList& keptOnConflict,
                  const QStringList& conflictColumns)
{
    requireSchemaNames(table, columns + keptOnConflict + conflictColumns);
    QStringList placeholders;
    QStringList assignments;
    for (const QString& column : columns) {
        placeholders.append(QStringLiteral("?"));
        const bool kept = keptOnConflict.contains(column) || conflictColumns.contains(column)
                          || column == QLatin1String("created_at");
        if (!kept) {
            assignments.append(QStringLiteral("%1 = excluded.%1").arg(column));
        }
    }
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(%4) ")
                      .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")),
                           conflictColumns.join(QStringLiteral(", ")));
    // DO UPDATE SET needs at least one assignment, so when all columns are kept an existing row is
    // left as it is.
    if (assignments.isEmpty()) {
        return sql + QStringLiteral("DO NOTHING");
    }
    return sql + QStringLiteral("DO UPDATE SET ") + assignments.join(QStringLiteral(", "));
}

bool deleteRemovesRow(const StoredSyncRow& stored)
{
    // An empty server id counts as none. A pending_create row that does have one is marked instead
    // of removed, because the id suggests a remote copy.
    const bool hasServerId = stored.serverId && !stored.serverId->isEmpty();
    return stored.syncStatus == SyncStatus::PendingCreate && !hasServerId;
}

bool deleteOrMarkLocked(const QString& table, const QString& localId, const StoredSyncRow& stored, qint64 now)
{
    requireSchemaNames(table, {});
    SQLiteDatabase& db = SQLiteDatabase::shared();
    // The decision rests on the `stored` snapshot passed in, not on a new read, so it has to be
    // current. The result should be handed on as `remove` for the children, so that parent and
    // children are treated alike.
    if (deleteRemovesRow(stored)) {
        db.executeLocked(QStringLiteral("DELETE FROM %1 WHERE local_id = ?").arg(table),
                         {SQLiteValue::text(localId)});
        return true;
    }
    db.executeLocked(QStringLiteral("UPDATE %1 SET deleted_at = ?, updated_at = ?, sync_status = ?, "
                                    "sync_version = sync_version + 1 WHERE local_id = ?")
                         .arg(table),
                     {SQLiteValue::integer(now), SQLiteValue::integer(now),
                      SQLiteValue::text(syncStatusCode(SyncStatus::PendingDelete)), SQLiteValue::text(localId)});
    return false;
}

void deleteOrMarkInClass(const QString& table, const QString& localId, const QString& classId,
                         SyncStatus storedStatus, qint64 now)
{
    requireSchemaNames(table, {});
    SQLiteDatabase& db = SQLiteDatabase::shared();
    // Only the state decides here; unlike deleteRemovesRow(), a server id is not considered. A row
    // of another class matches neither statement and stays untouched, without an error.
    if (storedStatus == SyncStatus::PendingCreate) {
        db.execute(QStringLiteral("DELETE FROM %1 WHERE local_id = ? AND owner_user_id = ?").arg(table),
                   {SQLiteValue::text(localId), SQLiteValue::text(classId)});
        return;
    }
    db.execute(QStringLiteral("UPDATE %1 SET deleted_at = ?, updated_at = ?, sync_status = ?, "
                              "sync_version = sync_version + 1 WHERE local_id = ? AND owner_user_id = ?")
                   .arg(table),
               {SQLiteValue::integer(now), SQLiteValue::integer(now),
                SQLiteValue::text(syncStatusCode(SyncStatus::PendingDelete)), SQLiteValue::text(localId),
                SQLiteValue::text(classId)});
}

void removeOrMarkChildrenLocked(const QString& table, const QString& parentColumn, const QString& parentId,
                                bool remove, qint64 now)
{
    requireSchemaNames(table, {parentColumn});
    SQLiteDatabase& db = SQLiteDatabase::shared();
    // Removal also takes children that were marked earlier, so none is left pointing at a removed
    // parent.
    if (remove) {
        db.executeLocked(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, parentColumn),
                         {SQLiteValue::text(parentId)});
        return;
    }
    // Skipping children already marked keeps their first deletion time and does not raise their
    // version again.
    db.executeLocked(QStringLiteral("UPDATE %1 SET deleted_at = ?, updated_at = ?, sync_status = ?, "
                                    "sync_version = sync_version + 1 WHERE %2 = ? AND deleted_at IS NULL")
                         .arg(table, parentColumn),
                     {SQLiteValue::integer(now), SQLiteValue::integer(now),
                      SQLiteValue::text(syncStatusCode(SyncStatus::PendingDelete)), SQLiteValue::text(parentId)});
}

} // namespace RecordSync
