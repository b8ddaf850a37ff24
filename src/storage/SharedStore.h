#pragma once

class SQLiteDatabase;

// SQLiteDatabase::shared(), for headers that do not include the database's.
SQLiteDatabase& sharedStoreDatabase();

// The one store of its kind, made on first use, and the database its SQL runs
// through. A store derives from SharedStore<itself>, keeps its constructor
// private and names SharedStore its friend.
template <typename Store> class SharedStore {
public:
    static Store& shared()
    {
        static Store store;
        return store;
    }

    SharedStore(const SharedStore&) = delete;
    SharedStore& operator=(const SharedStore&) = delete;

protected:
    SharedStore()
        : db_(sharedStoreDatabase())
    {
    }

    SQLiteDatabase& db_;
};
