#pragma once

#include "storage/FreshRecord.h"
#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// A record of a table that holds at most one row per student (health,
// residence): its ids and its student. `Record` is the deriving record.
template <typename Record> struct PerStudentRecord : SyncedRecord {
    QString localId;
    std::optional<QString> serverId;
    QString studentLocalId;

    // The record of a student who has none stored yet, made now.
    static Record blank(const QString& studentLocalId)
    {
        auto record = freshRecord<Record>();
        record.studentLocalId = studentLocalId;
        return record;
    }
};
