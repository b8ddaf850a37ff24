#pragma once

#include <QString>
#include <sqlite3.h>

// Another program holding the database in its exclusive mode: until it lets
// go, this one can neither read nor write it.
class DatabaseHolder {
public:
    explicit DatabaseHolder(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &connection_, SQLITE_OPEN_READWRITE, nullptr);
        held_ = sqlite3_exec(connection_, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;",
                             nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~DatabaseHolder() { sqlite3_close(connection_); }
    DatabaseHolder(const DatabaseHolder&) = delete;
    DatabaseHolder& operator=(const DatabaseHolder&) = delete;

    bool held() const { return held_; }

private:
    sqlite3* connection_ = nullptr;
    bool held_ = false;
};
