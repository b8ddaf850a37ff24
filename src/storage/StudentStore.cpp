/*
 * Provides the one shared store, bound to the shared database, and hands schema upgrades to
 * SchemaMigration.
 */
#include "storage/StudentStore.h"

#include "storage/SQLiteDatabase.h"
#include "storage/SchemaMigration.h"

StudentStore& StudentStore::shared()
{
    static StudentStore instance;
    return instance;
}

StudentStore::StudentStore()
    : db_(SQLiteDatabase::shared())
{
}

void StudentStore::migrate()
{
    SchemaMigration::run(db_);
}
