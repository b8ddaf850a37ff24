/*
 * Reuses one compiled statement for many runs, borrowing the database's bind and error helpers.
 */
#include "storage/SQLitePreparedStatement.h"

#include "storage/SQLiteDatabase.h"

#include <sqlite3.h>

SQLitePreparedStatement::SQLitePreparedStatement(SQLiteDatabase& database, const QString& sql)
    : database_(database)
    , statement_(database.prepareLocked(sql))
{
}

SQLitePreparedStatement::~SQLitePreparedStatement()
{
    sqlite3_finalize(statement_);
}

void SQLitePreparedStatement::execute(const SQLiteBinds& binds)
{
    // SQLite refuses new bindings until a stepped statement is reset.
    sqlite3_reset(statement_);
    // A reset keeps old values, so they are cleared separately.
    sqlite3_clear_bindings(statement_);
    database_.bindLocked(statement_, binds);
    if (sqlite3_step(statement_) != SQLITE_DONE) {
        // Captured before the reset can change it.
        const SQLiteError error = database_.connectionError(SQLiteError::Case::StepFailed);
        sqlite3_reset(statement_);
        throw error;
    }
}
