/*
 * Fills a record from freshRecord() with its owner, title and place in the rotation.
 */
#include "duty/DutyGroup.h"

#include "storage/FreshRecord.h"

DutyGroup DutyGroup::blank(const QString& ownerUserId, const QString& title, qint64 sortOrder)
{
    auto group = freshRecord<DutyGroup>();
    group.ownerUserId = ownerUserId;
    group.title = title;
    group.sortOrder = sortOrder;
    return group;
}
