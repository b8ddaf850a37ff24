/*
 * Creates new custom columns and compares existing ones.
 */
#include "storage/StudentCustomField.h"

#include "storage/FreshRecord.h"
#include "storage/TextCleanup.h"

StudentCustomField StudentCustomField::blank(const QString& ownerUserId, const QString& title, int sortOrder)
{
    auto field = freshRecord<StudentCustomField>();
    field.ownerUserId = ownerUserId;
    field.title = title;
    field.sortOrder = sortOrder;
    field.syncVersion = 1;
    return field;
}

bool StudentCustomField::operator==(const StudentCustomField& other) const
{
    using TextCleanup::canonicallyEqual;
    // Texts go through canonicallyEqual, while order, times and sync state must match exactly. A
    // field added to the struct has to be added here too, or records differing only in it would
    // count as equal.
    return canonicallyEqual(localId, other.localId) && canonicallyEqual(ownerUserId, other.ownerUserId)
        && canonicallyEqual(title, other.title) && sortOrder == other.sortOrder && createdAt == other.createdAt
        && updatedAt == other.updatedAt && deletedAt == other.deletedAt && syncStatus == other.syncStatus
        && syncVersion == other.syncVersion;
}
