/*
 * Runs SQL over one lazily opened SQLite connection and holds back change notifications until the
 * writes behind them are committed. execute, queryRows and transaction enter through runExclusive,
 * open the connection if needed and then use the Locked helpers, which expect the lock to be held.
 * The lock flag and the stack of pending notifications belong to the thread, and the depth of that
 * stack tells transaction whether it is the outermost one. An error that leaves a transaction body
 * rolls its level back and drops that level's notifications before it reaches the caller.
 */
#include "storage/SQLiteDatabase.h"

#include "platform/AppPaths.h"
#include "platform/NotificationCenter.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace {

// Set while the current thread holds the database's lock.
thread_local bool insideDatabase = false;

// Keeps the flag true for one scope and clears it on an exception too, so a failed operation
// cannot leave its thread skipping the mutex later.
struct InsideGuard {
    InsideGuard() { insideDatabase = true; }
    ~InsideGuard() { insideDatabase = false; }
};

// A change notification kept until the outermost commit.
struct PendingNotification {
    QString name;
    QVariantMap userInfo;
};
using PendingNotifications = QList<PendingNotification>;

// The notifications posted at each open transaction level of the thread that
// holds the database's lock, outermost first.
thread_local std::vector<PendingNotifications> pendingNotifications;

// Each name once, at the position of its last posting, with the user info
// all its postings agree on, else none: the observers then take anything
// under that name as changed.
PendingNotifications withoutEarlierRepeats(const PendingNotifications& posted)
{
    // Walked from the last posting back, so that each name keeps its last place
    // in one pass, however many rows a transaction announced.
    PendingNotifications kept;
    // Maps a name to its index in kept. The indexes hold because the loop only appends; the
    // reversal comes after the last lookup.
    QHash<QString, qsizetype> placeOf;
    for (auto posting = posted.crbegin(); posting != posted.crend(); ++posting) {
        const auto place = placeOf.constFind(posting->name);
        if (place == placeOf.cend()) {
            placeOf.insert(posting->name, kept.size());
            kept.append(*posting);
        } else if (kept.at(*place).userInfo != posting->userInfo) {
            // Postings A{1}, B, A{2} are met as A{2}, B, A{1}: A keeps its place but loses its
            // info, and the reversal gives B, A. Once cleared, the info stays empty.
            kept[*place].userInfo.clear();
        }
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

// Called after the commit, so observers that read the database find the new rows. A nested
// transaction passes an empty list and posts nothing.
void deliver(const PendingNotifications& posted)
{
    for (const PendingNotification& notification : withoutEarlierRepeats(posted)) {
        NotificationCenter::shared().post(notification.name, notification.userInfo);
    }
}

// Finalizes a compiled statement however its scope is left.
struct StatementHolder {
    sqlite3_stmt* statement;
    ~StatementHolder() { sqlite3_finalize(statement); }
};

} // namespace

SQLiteDatabase& SQLiteDatabase::shared()
{
    static SQLiteDatabase instance;
    return instance;
}

QString SQLiteDatabase::path() const
{
    return AppPaths::documentsDirectory() + QLatin1Char('/') + fileName();
}

QStringList SQLiteDatabase::files() const
{
    const QString database = path();
    return {database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm"),
            database + QStringLiteral("-journal")};
}

bool SQLiteDatabase::pathFits() const
{
    // Asked of the file layer the connection will use, which spells the name
    // out (links followed) just as the open does, and leaves room for the
    // longest companion suffix ("-journal").
    constexpr int companionSuffix = 8;
    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    if (!files) {
        return true;
    }
    std::vector<char> spelled(size_t(files->mxPathname) + 1);
    const QByteArray file = path().toUtf8();
    const int rc = files->xFullPathname(files, file.constData(), files->mxPathname + 1, spelled.data());
    // Masked to the primary code, because SQLite can return an extended form of SQLITE_OK when a
    // symbolic link was followed. With a limit of 512 bytes, a spelled path of 504 passes and one
    // of 505 does not.
    return (rc & 0xff) == SQLITE_OK &&
           int(std::strlen(spelled.data())) + companionSuffix <= files->mxPathname;
}

bool SQLiteDatabase::isOpen() const
{
    return handle_ != nullptr;
}

void SQLiteDatabase::runExclusive(const Body& work)
{
    // std::mutex is not recursive, so a nested call on the same thread must not lock again; it
    // runs under the lock its caller holds.
    if (insideDatabase) {
        work();
        return;
    }
    std::lock_guard lock(mutex_);
    // Declared after the lock, so the flag is cleared before the mutex is released.
    InsideGuard inside;
    work();
}

QString SQLiteDatabase::connectionMessage() const
{
    if (!handle_) {
        return QStringLiteral("数据库未打开");
    }
    return QString::fromUtf8(sqlite3_errmsg(handle_));
}

// Must be called before any other call on the connection, which could overwrite SQLite's last
// message and code.
SQLiteError SQLiteDatabase::connectionError(SQLiteError::Case errorCase) const
{
    return SQLiteError(errorCase, connectionMessage(), handle_ ? sqlite3_extended_errcode(handle_) : 0);
}

void SQLiteDatabase::ensureOpenLocked()
{
    if (handle_) {
        return;
    }
    sqlite3* connection = nullptr;
    const QByteArray file = path().toUtf8();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (const int rc = sqlite3_open_v2(file.constData(), &connection, flags, nullptr); rc != SQLITE_OK) {
        QString message = QStringLiteral("无法打开数据库");
        // SQLite usually hands back a connection even when opening fails. It holds the message,
        // which is copied before the close frees it.
        if (connection) {
            message = QString::fromUtf8(sqlite3_errmsg(connection));
            sqlite3_close(connection);
        }
        throw SQLiteError(SQLiteError::Case::OpenFailed, message, rc);
    }
    handle_ = connection;
    try {
        // Foreign key enforcement belongs to the connection, not to the file, so it is set at each
        // open.
        execLocked("PRAGMA foreign_keys = ON;");
        execLocked("PRAGMA journal_mode = WAL;");
        execLocked("PRAGMA busy_timeout = 4000;");
    } catch (const SQLiteError&) {
        // A half-configured connection must not count as open: the next
        // operation tries the whole open again.
        closeLocked();
        throw;
    }
    AppPaths::makeFilePrivate(path());
}

void SQLiteDatabase::closeLocked()
{
    if (handle_) {
        // The v2 form accepts statements that are not finalized yet and frees the connection after
        // the last of them, where sqlite3_close would refuse.
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
}

void SQLiteDatabase::execLocked(const char* sql)
{
    if (!handle_) {
        throw SQLiteError(SQLiteError::Case::ExecFailed, QStringLiteral("数据库未打开"));
    }
    char* error = nullptr;
    if (const int rc = sqlite3_exec(handle_, sql, nullptr, nullptr, &error); rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : connectionMessage();
        // SQLite allocated this text, so it is freed here once copied; freeing null does nothing.
        sqlite3_free(error);
        throw SQLiteError(SQLiteError::Case::ExecFailed, message, rc);
    }
}

// The caller owns the returned statement and must finalize it. Only the first statement in the
// text is compiled; what follows it is ignored.
sqlite3_stmt* SQLiteDatabase::prepareLocked(const QString& sql)
{
    if (!handle_) {
        throw SQLiteError(SQLiteError::Case::PrepareFailed, QStringLiteral("数据库未打开"));
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle_, utf8.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        throw connectionError(SQLiteError::Case::PrepareFailed);
    }
    // Empty or comment-only SQL compiles without an error but yields no statement.
    if (!statement) {
        throw SQLiteError(SQLiteError::Case::PrepareFailed, QStringLiteral("预处理失败"));
    }
    return statement;
}

void SQLiteDatabase::bindLocked(sqlite3_stmt* statement, const SQLiteBinds& binds)
{
    // SQLite numbers parameters from 1. One value too many fails with SQLITE_RANGE and throws,
    // while parameters left without a value read as NULL.
    int index = 1;
    for (const SQLiteValue& value : binds) {
        int rc = SQLITE_OK;
        switch (value.kind()) {
        case SQLiteValue::Kind::Text:
        case SQLiteValue::Kind::ExactText: {
            // Bound with its byte length, so a text holding U+0000 is kept whole.
            const QByteArray utf8 = value.textValue().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes now, since utf8 is gone at the end of
            // this case, before the statement is stepped.
            rc = sqlite3_bind_text64(statement, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case SQLiteValue::Kind::Int:
            rc = sqlite3_bind_int64(statement, index, value.intValue());
            break;
        case SQLiteValue::Kind::Real:
            rc = sqlite3_bind_double(statement, index, value.realValue());
            break;
        case SQLiteValue::Kind::Null:
            rc = sqlite3_bind_null(statement, index);
            break;
        }
        if (rc != SQLITE_OK) {
            throw connectionError(SQLiteError::Case::PrepareFailed);
        }
        ++index;
    }
}

void SQLiteDatabase::openIfNeeded()
{
    runExclusive([this] { ensureOpenLocked(); });
}

void SQLiteDatabase::execute(const QString& sql, const SQLiteBinds& binds)
{
    runExclusive([&] {
        ensureOpenLocked();
        executeLocked(sql, binds);
    });
}

void SQLiteDatabase::executeLocked(const QString& sql, const SQLiteBinds& binds)
{
    StatementHolder holder{prepareLocked(sql)};
    bindLocked(holder.statement, binds);
    // A statement that returns a row fails here too, as only SQLITE_DONE counts as success. The
    // error is built before holder finalizes the statement.
    if (sqlite3_step(holder.statement) != SQLITE_DONE) {
        throw connectionError(SQLiteError::Case::StepFailed);
    }
}

void SQLiteDatabase::queryRows(const QString& sql, const SQLiteBinds& binds, const RowCallback& onRow)
{
    runExclusive([&] {
        ensureOpenLocked();
        queryRowsLocked(sql, binds, onRow);
    });
}

void SQLiteDatabase::queryRowsLocked(const QString& sql, const SQLiteBinds& binds, const RowCallback& onRow)
{
    StatementHolder holder{prepareLocked(sql)};
    bindLocked(holder.statement, binds);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(holder.statement)) == SQLITE_ROW) {
        // If onRow throws, holder still finalizes the statement. Rows handed over before a later
        // step fails are not taken back.
        onRow(SQLiteRow(holder.statement));
    }
    if (rc != SQLITE_DONE) {
        throw connectionError(SQLiteError::Case::StepFailed);
    }
}

void SQLiteDatabase::transaction(const Body& body)
{
    PendingNotifications committed;
    runExclusive([&] {
        ensureOpenLocked();
        const bool outermost = pendingNotifications.empty();
        // The stack depth numbers the level: at depth 0 a real transaction begins and this name
        // goes unused, at depth 1 the savepoint name ends in 1.
        const QByteArray savepoint = "kivora_level_" + QByteArray::number(pendingNotifications.size());
        // IMMEDIATE takes the write lock at the start, so a busy database fails here, before body
        // has run.
        execLocked(outermost ? "BEGIN IMMEDIATE;" : QByteArray("SAVEPOINT " + savepoint + ";").constData());
        // Pushed only once the level is open, so a failed BEGIN or SAVEPOINT leaves no entry
        // behind.
        pendingNotifications.emplace_back();
        try {
            body();
            // Kept inside the try, so a commit that fails is rolled back like a failed body.
            execLocked(outermost ? "COMMIT;" : QByteArray("RELEASE " + savepoint + ";").constData());
        } catch (...) {
            pendingNotifications.pop_back();
            rollbackLocked(outermost, savepoint);
            throw;
        }
        PendingNotifications posted = std::move(pendingNotifications.back());
        pendingNotifications.pop_back();
        if (outermost) {
            committed = std::move(posted);
        } else {
            // The outer level may still roll back, so the notifications move to it and share its
            // fate.
            pendingNotifications.back().append(posted);
        }
    });
    // Runs after runExclusive returns, so a call that took the lock itself has already released
    // it.
    deliver(committed);
}

void SQLiteDatabase::rollbackLocked(bool outermost, const QByteArray& savepoint)
{
    if (!handle_) {
        return;
    }
    if (outermost) {
        // The result is ignored: SQLite may already have rolled back by itself, and throwing here
        // would hide the error that the caller rethrows.
        sqlite3_exec(handle_, "ROLLBACK;", nullptr, nullptr, nullptr);
        return;
    }
    // ROLLBACK TO undoes the writes but leaves the savepoint open; RELEASE then removes it.
    const QByteArray sql = "ROLLBACK TO " + savepoint + "; RELEASE " + savepoint + ";";
    sqlite3_exec(handle_, sql.constData(), nullptr, nullptr, nullptr);
}

bool SQLiteDatabase::deferNotification(const QString& name, const QVariantMap& userInfo)
{
    // The stack is the calling thread's own, so a transaction running on another thread does not
    // hold this notification back.
    if (pendingNotifications.empty()) {
        return false;
    }
    pendingNotifications.back().append({name, userInfo});
    return true;
}

void SQLiteDatabase::withForeignKeysOff(const Body& body)
{
    PendingNotifications committed;
    runExclusive([&] {
        ensureOpenLocked();
        execLocked("PRAGMA foreign_keys = OFF;");
        try {
            execLocked("BEGIN IMMEDIATE;");
        } catch (...) {
            sqlite3_exec(handle_, "PRAGMA foreign_keys = ON;", nullptr, nullptr, nullptr);
            throw;
        }
        // Counts as the outermost level, so a transaction started in body becomes a savepoint.
        pendingNotifications.emplace_back();
        try {
            body();
            execLocked("COMMIT;");
        } catch (...) {
            pendingNotifications.pop_back();
            sqlite3_exec(handle_, "ROLLBACK;", nullptr, nullptr, nullptr);
            // A connection left without enforcement is closed, and the caller still gets the
            // original error.
            if (sqlite3_exec(handle_, "PRAGMA foreign_keys = ON;", nullptr, nullptr, nullptr) != SQLITE_OK) {
                closeLocked();
            }
            throw;
        }
        committed = std::move(pendingNotifications.back());
        pendingNotifications.pop_back();
        // The data are committed: a failure to switch enforcement back on is not
        // the caller's failure. Closing makes the next open set it again.
        if (sqlite3_exec(handle_, "PRAGMA foreign_keys = ON;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            closeLocked();
        }
    });
    deliver(committed);
}

void SQLiteDatabase::releaseForSuspend()
{
    runExclusive([this] {
        if (!handle_) {
            return;
        }
        // Copies the log into the database file and empties it. If that fails, the close goes
        // ahead and the rows wait in the log for the next open.
        sqlite3_exec(handle_, "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
        closeLocked();
    });
}
