#pragma once

#include "storage/SQLiteError.h"
#include "storage/SQLiteRow.h"
#include "storage/SQLiteValue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

// The one connection to the database file. Every operation runs while holding
// the database's lock; a call made from code already holding it (a transaction
// body, a store operation called from one, a mapping function) runs in place.
class SQLiteDatabase {
public:
    using RowCallback = std::function<void(const SQLiteRow&)>;
    using Body = std::function<void()>;

    static SQLiteDatabase& shared();
    static QString fileName() { return QStringLiteral("kivora_ostrel.sqlite"); }

    // The database file in the Documents folder.
    QString path() const;
    // The database file and the ones SQLite keeps beside it (the write-ahead
    // log, its index and a rollback journal), whether they are there or not.
    QStringList files() const;
    // Whether SQLite takes path() and the files it keeps beside it as file
    // names at all: it refuses names past a length of its own, far shorter
    // than the system's.
    bool pathFits() const;
    bool isOpen() const;

    void openIfNeeded();
    void execute(const QString& sql, const SQLiteBinds& binds = {});
    template <typename Map>
    auto query(const QString& sql, const SQLiteBinds& binds, Map map);
    // A transaction started inside another one on the same thread runs as a
    // savepoint of it: its failure undoes only its own writes, and what it
    // commits becomes durable with the outermost commit.
    void transaction(const Body& body);
    void withForeignKeysOff(const Body& body);
    // Inside a transaction, keeps a change notification until the outermost
    // commit (each name then delivered once, at its last position, with the
    // user info its postings agree on) and drops it on rollback; returns false
    // outside, where the caller posts at once.
    bool deferNotification(const QString& name, const QVariantMap& userInfo = {});
    // Checkpoints the write-ahead log and closes; the next operation reopens.
    void releaseForSuspend();

    // For code that already runs inside an operation (transaction bodies).
    void executeLocked(const QString& sql, const SQLiteBinds& binds = {});
    template <typename Map>
    auto queryLocked(const QString& sql, const SQLiteBinds& binds, Map map);

    // Runs `work` under the database's lock (in place when already inside).
    void runExclusive(const Body& work);

    void queryRows(const QString& sql, const SQLiteBinds& binds, const RowCallback& onRow);
    void queryRowsLocked(const QString& sql, const SQLiteBinds& binds, const RowCallback& onRow);

private:
    friend class SQLitePreparedStatement;
    SQLiteDatabase() = default;

    void ensureOpenLocked();
    void closeLocked();
    sqlite3_stmt* prepareLocked(const QString& sql);
    void bindLocked(sqlite3_stmt* statement, const SQLiteBinds& binds);
    void execLocked(const char* sql);
    void rollbackLocked(bool outermost, const QByteArray& savepoint);
    QString connectionMessage() const;
    // The connection's last failure as an error of the given case.
    SQLiteError connectionError(SQLiteError::Case errorCase) const;

    sqlite3* handle_ = nullptr;
    std::mutex mutex_;
};

template <typename Map>
auto SQLiteDatabase::query(const QString& sql, const SQLiteBinds& binds, Map map)
{
    using T = std::decay_t<std::invoke_result_t<Map, const SQLiteRow&>>;
    QList<T> rows;
    queryRows(sql, binds, [&](const SQLiteRow& row) { rows.append(map(row)); });
    return rows;
}

template <typename Map>
auto SQLiteDatabase::queryLocked(const QString& sql, const SQLiteBinds& binds, Map map)
{
    using T = std::decay_t<std::invoke_result_t<Map, const SQLiteRow&>>;
    QList<T> rows;
    queryRowsLocked(sql, binds, [&](const SQLiteRow& row) { rows.append(map(row)); });
    return rows;
}
