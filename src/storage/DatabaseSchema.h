#pragma once

#include <QString>
#include <QStringList>

// The shape of the database file: every table, index and trigger by name, as
// the migration creates them, in creation order.
namespace DatabaseSchema {

inline constexpr int version = 35;

// Table names in creation order.
QStringList tableNames();
// Index names in the order the migration creates them.
QStringList indexNames();

// "CREATE TABLE IF NOT EXISTS ..." of one table; empty for an unknown name.
QString createTableSql(const QString& table);
// "CREATE [UNIQUE] INDEX IF NOT EXISTS ..." of one index; empty for an unknown name.
QString createIndexSql(const QString& index);

// The triggers that keep a table derived from another, in creation order;
// empty for a table the stores write.
QStringList triggersKeeping(const QString& table);
// "CREATE TRIGGER IF NOT EXISTS ..." of one trigger; empty for an unknown name.
QString createTriggerSql(const QString& trigger);
// The statement that fills an empty table kept by triggers from the rows it is
// derived from; empty for other tables.
QString fillSql(const QString& table);

bool isKnownTable(const QString& table);
// The tables that carry `server_id` right after `local_id`.
bool tableHasServerId(const QString& table);

} // namespace DatabaseSchema
