#pragma once

#include "storage/SQLiteValue.h"

#include <QString>

class SQLiteDatabase;
struct sqlite3_stmt;

// One statement prepared once and run many times with new values, for code
// already inside a database operation (a transaction body): preparing a long
// INSERT for every one of 100,000 rows costs more than writing them.
class SQLitePreparedStatement {
public:
    SQLitePreparedStatement(SQLiteDatabase& database, const QString& sql);
    ~SQLitePreparedStatement();
    SQLitePreparedStatement(const SQLitePreparedStatement&) = delete;
    SQLitePreparedStatement& operator=(const SQLitePreparedStatement&) = delete;

    // Runs the statement once with `binds`; a failure leaves it ready for the next run.
    void execute(const SQLiteBinds& binds);

private:
    SQLiteDatabase& database_;
    sqlite3_stmt* statement_ = nullptr;
};
