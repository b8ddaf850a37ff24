/*
 * Starts a guardian row for one student, with a fresh id and the name and phone left empty.
 */
#include "storage/GuardianRecord.h"

#include "storage/RecordSync.h"

GuardianRecord GuardianRecord::blank(const QString& studentLocalId, int sortOrder)
{
    GuardianRecord record;
    record.localId = RecordSync::newLocalId();
    record.studentLocalId = studentLocalId;
    record.sortOrder = sortOrder;
    record.madeAt(RecordSync::nowMs());
    return record;
}
