/*
 * Supplies the name a class is shown by and starts new classes.
 */
#include "storage/SchoolClass.h"

#include "storage/RecordSync.h"

QString SchoolClass::displayName() const
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("未命名班级") : trimmed;
}

SchoolClass SchoolClass::blank()
{
    SchoolClass schoolClass;
    schoolClass.localId = RecordSync::newLocalId();
    schoolClass.createdAt = RecordSync::nowMs();
    // Copied rather than read from the clock again, so both times of a new class are equal.
    schoolClass.updatedAt = schoolClass.createdAt;
    return schoolClass;
}
