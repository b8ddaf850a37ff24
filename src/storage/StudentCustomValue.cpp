/*
 * Compares two custom values over all their fields.
 */
#include "storage/StudentCustomValue.h"

#include "storage/TextCleanup.h"

bool StudentCustomValue::operator==(const StudentCustomValue& other) const
{
    using TextCleanup::canonicallyEqual;
    // deletedAt is optional: two missing times are equal, and a missing one differs from any
    // stored time, so a deleted value never equals a live one.
    return canonicallyEqual(localId, other.localId) && canonicallyEqual(ownerUserId, other.ownerUserId)
        && canonicallyEqual(studentLocalId, other.studentLocalId)
        && canonicallyEqual(fieldLocalId, other.fieldLocalId) && canonicallyEqual(value, other.value)
        && createdAt == other.createdAt && updatedAt == other.updatedAt && deletedAt == other.deletedAt
        && syncStatus == other.syncStatus && syncVersion == other.syncVersion;
}
