#include "storage/StudentProfile.h"

#include "storage/RecordSync.h"

StudentProfile StudentProfile::blank(const QString& ownerUserId)
{
    StudentProfile profile;
    profile.localId = RecordSync::newLocalId();
    profile.ownerUserId = ownerUserId;
    profile.madeAt(RecordSync::nowMs());
    return profile;
}
