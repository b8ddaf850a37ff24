#include "duty/DutyGroup.h"

#include "storage/RecordSync.h"

DutyGroup DutyGroup::blank(const QString& ownerUserId, const QString& title, qint64 sortOrder)
{
    DutyGroup group;
    group.localId = RecordSync::newLocalId();
    group.ownerUserId = ownerUserId;
    group.title = title;
    group.sortOrder = sortOrder;
    group.madeAt(RecordSync::nowMs());
    group.syncStatus = SyncStatus::PendingCreate;
    group.syncVersion = 0;
    return group;
}
