#pragma once

#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"

#include <QString>

// A new dated entry about a student of a class (an attendance mark, a conduct
// note): a fresh id, its student, class and date, and the sync fields of a row
// never stored; the caller fills in what the entry says.
template <typename Record>
Record newDatedStudentEntry(const QString& studentLocalId, const QString& classId, const QString& date,
                            qint64 now)
{
    Record entry;
    entry.localId = RecordSync::newLocalId();
    entry.studentLocalId = studentLocalId;
    entry.ownerUserId = classId;
    entry.occurDate = date;
    applySyncFields(entry, RecordSync::nextSyncFields(std::nullopt, now));
    return entry;
}
