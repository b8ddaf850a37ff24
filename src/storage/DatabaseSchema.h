#pragma once

#include <QString>
#include <QStringList>

// The shape of the database file: every table and index by name, as the
// migration creates them, in creation order.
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

bool isKnownTable(const QString& table);
// The tables that carry `server_id` right after `local_id`.
bool tableHasServerId(const QString& table);

} // namespace DatabaseSchema
