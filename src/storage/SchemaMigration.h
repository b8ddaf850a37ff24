#pragma once

class SQLiteDatabase;

// Brings the database file to the current schema at every launch: creates what
// is missing, adds the columns older files lack, rebuilds the two timetable slot
// indexes, sums the points ledger's totals afresh when their triggers are
// missing and records the schema version. Every step is repeatable.
namespace SchemaMigration {

// Throws SQLiteError for the first statement that fails; a column that is
// already there and an index that is not there to drop are not failures.
void run(SQLiteDatabase& db);

} // namespace SchemaMigration
