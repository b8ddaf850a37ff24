#pragma once

#include "storage/SQLiteDatabase.h"

// The one database every store runs its SQL through, under the short name the
// stores' files use.
inline SQLiteDatabase& db()
{
    return SQLiteDatabase::shared();
}
