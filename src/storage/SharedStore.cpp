/*
 * Only this side needs the full database type, so the template's header manages with a forward
 * declaration.
 */
#include "storage/SharedStore.h"

#include "storage/SQLiteDatabase.h"

SQLiteDatabase& sharedStoreDatabase()
{
    return SQLiteDatabase::shared();
}
