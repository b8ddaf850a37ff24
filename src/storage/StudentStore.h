#pragma once

#include "storage/DatabaseSchema.h"

class SQLiteDatabase;

// The students of the current class with everything recorded about them. It
// also owns the schema migration.
class StudentStore {
public:
    static StudentStore& shared();

    static constexpr int schemaVersion = DatabaseSchema::version;

    // Creates and upgrades the schema; run at every launch after opening.
    void migrate();

    StudentStore(const StudentStore&) = delete;
    StudentStore& operator=(const StudentStore&) = delete;

private:
    StudentStore();

    SQLiteDatabase& db_;
};
