/*
 * Stores the current class's duty groups, their ordered members and the roles, and rebuilds the
 * groups in bulk. Each table has a column description for reads and an upsert for writes, and the
 * sync status in a record decides how a delete works: a PendingCreate row is removed, another is
 * kept and marked. Public writes wrap a transaction around the private helpers and post the change
 * inside it. autoSplit and replaceAllGroups share one path: delete the old groups, write the new
 * ones, make sure roles exist, then restart the rotation so that it counts from the new list.
 */
#include "duty/DutyStore.h"
#include "duty/DutyStoreError.h"
#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentListItem.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"

#include <QSet>
#include <algorithm>

namespace {

// Rows of an unknown state read as synced.
const RecordColumns<DutyGroup>& dutyGroupTable()
{
    // upsertGroup binds its values by position, so this column order and the value list there have
    // to change together. The same holds for the role and member tables below.
    static const RecordColumns<DutyGroup> table(QStringLiteral("duty_groups"),
                                                {{"local_id", &DutyGroup::localId},
                                                 {"owner_user_id", &DutyGroup::ownerUserId},
                                                 {"title", &DutyGroup::title},
                                                 {"sort_order", &DutyGroup::sortOrder},
                                                 RecordBookkeeping{SyncStatus::Synced}});
    return table;
}

const RecordColumns<DutyRole>& dutyRoleTable()
{
    static const RecordColumns<DutyRole> table(QStringLiteral("duty_roles"),
                                               {{"local_id", &DutyRole::localId},
                                                {"owner_user_id", &DutyRole::ownerUserId},
                                                {"title", &DutyRole::title},
                                                {"is_leader", &DutyRole::isLeader},
                                                {"sort_order", &DutyRole::sortOrder},
                                                RecordBookkeeping{SyncStatus::Synced}});
    return table;
}

const RecordColumns<DutyMember>& dutyMemberTable()
{
    using M = DutyMember;
    static const RecordColumns<M> table(QStringLiteral("duty_members"),
                                        {{"local_id", &M::localId},
                                         {"owner_user_id", &M::ownerUserId},
                                         {"group_local_id", &M::groupLocalId},
                                         {"student_local_id", &M::studentLocalId},
                                         {"sort_order", &M::sortOrder},
                                         RecordBookkeeping{SyncStatus::Synced}});
    return table;
}

// A delete that keeps the row: marked now, pending_delete, one version up.
template <typename Record> void markDeleted(Record& record, qint64 now)
{
    record.updatedAt = now;
    record.deletedAt = now;
    record.syncStatus = SyncStatus::PendingDelete;
    record.syncVersion += 1;
}

QString numberedGroupTitle(qint64 index)
{
    return QStringLiteral("第%1组").arg(index + 1);
}

void postDutyDidChange()
{
    StoreNotifications::post(StoreNotifications::dutyDidChange);
}

} // namespace

QList<DutyGroup> DutyStore::listGroups()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // Positions in this list are the indexes that onDutyGroupIndexes returns, so the order decides
    // which group follows which. created_at settles equal sort_order values.
    return dutyGroupTable().list(
        QStringLiteral(
            "WHERE owner_user_id = ? AND deleted_at IS NULL ORDER BY sort_order ASC, created_at ASC"),
        {SQLiteValue::text(classId)});
}

QList<DutyRole> DutyStore::listRoles()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // A class without live roles gets the default ones first, so this read can write.
    ensureDefaultRoles(classId);
    // Leaders come first, so with role offset 0 the leader role falls to the group's first member.
    return dutyRoleTable().list(QStringLiteral("WHERE owner_user_id = ? AND deleted_at IS NULL "
                                               "ORDER BY is_leader DESC, sort_order ASC, created_at ASC"),
                                {SQLiteValue::text(classId)});
}

QList<DutyMember> DutyStore::members(const QString& groupLocalId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    return dutyMemberTable().list(
        QStringLiteral("WHERE owner_user_id = ? AND group_local_id = ? AND deleted_at IS NULL "
                       "ORDER BY sort_order ASC, created_at ASC"),
        {SQLiteValue::text(classId), SQLiteValue::text(groupLocalId)});
}

QStringList DutyStore::memberStudentIds(const QString& groupLocalId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // Filter and order have to match members(), since a student's place in this list decides the
    // role in rosterOf.
    return db().query(QStringLiteral("SELECT student_local_id FROM duty_members "
                                     "WHERE owner_user_id = ? AND group_local_id = ? AND deleted_at IS NULL "
                                     "ORDER BY sort_order ASC, created_at ASC"),
                      {SQLiteValue::text(classId), SQLiteValue::text(groupLocalId)},
                      [](const SQLiteRow& row) { return row.text(0); });
}

std::optional<DutyGroup> DutyStore::loadGroup(const QString& localId)
{
    // No filter on class or deleted_at: a row marked as deleted comes back too, so deleteGroup
    // checks deletedAt itself.
    return dutyGroupTable().first(QStringLiteral("WHERE local_id = ?"), {SQLiteValue::text(localId)});
}

std::optional<DutyRole> DutyStore::loadRole(const QString& localId)
{
    return dutyRoleTable().first(QStringLiteral("WHERE local_id = ?"), {SQLiteValue::text(localId)});
}

void DutyStore::upsertGroup(const DutyGroup& group)
{
    db().execute(
        RecordSync::upsertSql(QStringLiteral("duty_groups"), dutyGroupTable().columns(), {"owner_user_id"}),
        withRecordTail({SQLiteValue::text(group.localId), SQLiteValue::text(group.ownerUserId),
                        SQLiteValue::text(group.title), SQLiteValue::integer(group.sortOrder)},
                       group));
}

void DutyStore::upsertMember(const DutyMember& member)
{
    db().execute(
        RecordSync::upsertSql(QStringLiteral("duty_members"), dutyMemberTable().columns(), {"owner_user_id"}),
        withRecordTail({SQLiteValue::text(member.localId), SQLiteValue::text(member.ownerUserId),
                        SQLiteValue::text(member.groupLocalId), SQLiteValue::text(member.studentLocalId),
                        SQLiteValue::integer(member.sortOrder)},
                       member));
}

void DutyStore::upsertRole(const DutyRole& role)
{
    db().execute(
        RecordSync::upsertSql(QStringLiteral("duty_roles"), dutyRoleTable().columns(), {"owner_user_id"}),
        withRecordTail({SQLiteValue::text(role.localId), SQLiteValue::text(role.ownerUserId),
                        SQLiteValue::text(role.title), SQLiteValue::integer(role.isLeader ? 1 : 0),
                        SQLiteValue::integer(role.sortOrder)},
                       role));
}

void DutyStore::saveGroup(const DutyGroup& group)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QString title = TextCleanup::cleanedName(group.title);
    if (title.isEmpty()) {
        throw DutyStoreError::invalid(QStringLiteral("请填写小组名称"));
    }
    db().transaction([&] {
        DutyGroup record = group;
        record.ownerUserId = classId;
        record.title = title;
        // The next sync fields follow from the row stored now, read inside this transaction, not
        // from the caller's copy, which may be older.
        applySyncFields(record, RecordSync::nextSyncFieldsChangingOnlySynced(
                                    storedSyncRowIfAny(loadGroup(group.localId)), Clock::nowMs()));
        upsertGroup(record);
        postDutyDidChange();
    });
}

void DutyStore::saveRole(const DutyRole& role)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QString title = TextCleanup::cleanedName(role.title);
    if (title.isEmpty()) {
        throw DutyStoreError::invalid(QStringLiteral("请填写分工名称"));
    }
    db().transaction([&] {
        const std::optional<DutyRole> stored = loadRole(role.localId);
        DutyRole record = role;
        record.ownerUserId = classId;
        record.title = title;
        // A role once stored as leader stays one, even if the caller passes false; otherwise such
        // a save would let deleteRole remove it.
        record.isLeader = role.isLeader || (stored && stored->isLeader);
        applySyncFields(
            record, RecordSync::nextSyncFieldsChangingOnlySynced(storedSyncRowIfAny(stored), Clock::nowMs()));
        upsertRole(record);
        postDutyDidChange();
    });
}

void DutyStore::deleteMember(const DutyMember& member)
{
    // A PendingCreate row leaves the table at once. Any other state keeps the row with a deletion
    // mark, which takes it out of the live lists but leaves the delete on record for syncing.
    if (member.syncStatus == SyncStatus::PendingCreate) {
        db().execute(QStringLiteral("DELETE FROM duty_members WHERE local_id = ?"), {SQLiteValue::text(member.localId)});
        return;
    }
    DutyMember marked = member;
    markDeleted(marked, Clock::nowMs());
    upsertMember(marked);
}

void DutyStore::deleteGroupRows(const DutyGroup& group)
{
    if (group.syncStatus == SyncStatus::PendingCreate) {
        // Deletes by group id alone, so member rows already marked as deleted go too and none is
        // left pointing at a missing group.
        db().execute(QStringLiteral("DELETE FROM duty_members WHERE group_local_id = ?"),
                     {SQLiteValue::text(group.localId)});
        db().execute(QStringLiteral("DELETE FROM duty_groups WHERE local_id = ?"), {SQLiteValue::text(group.localId)});
        return;
    }
    DutyGroup marked = group;
    markDeleted(marked, Clock::nowMs());
    upsertGroup(marked);
    // members() lists live rows only, so members deleted earlier are not marked again and keep
    // their version. Each goes by its own sync status: a PendingCreate member of a synced group is
    // still removed outright.
    for (const DutyMember& member : members(group.localId)) {
        deleteMember(member);
    }
}

void DutyStore::deleteGroup(const QString& localId)
{
    db().transaction([&] {
        const std::optional<DutyGroup> stored = loadGroup(localId);
        if (!stored || stored->deletedAt) {
            throw DutyStoreError::notFound();
        }
        deleteGroupRows(*stored);
        postDutyDidChange();
    });
}

void DutyStore::deleteRole(const QString& localId)
{
    db().transaction([&] {
        const std::optional<DutyRole> stored = loadRole(localId);
        if (!stored || stored->deletedAt) {
            throw DutyStoreError::notFound();
        }
        // While a leader role is kept, deleting the others never empties the list, which would
        // bring the defaults back through ensureDefaultRoles.
        if (stored->isLeader) {
            throw DutyStoreError::invalid(QStringLiteral("「组长」不能删除，可改名称"));
        }
        if (stored->syncStatus == SyncStatus::PendingCreate) {
            db().execute(QStringLiteral("DELETE FROM duty_roles WHERE local_id = ?"), {SQLiteValue::text(localId)});
        } else {
            DutyRole marked = *stored;
            markDeleted(marked, Clock::nowMs());
            upsertRole(marked);
        }
        postDutyDidChange();
    });
}

void DutyStore::replaceMembers(const QString& groupLocalId, const QStringList& studentIds)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    db().transaction([&] {
        if (!loadGroup(groupLocalId)) {
            throw DutyStoreError::notFound();
        }
        // The list is replaced whole: a student who stays also gets a new row with a new localId.
        // An empty studentIds leaves the group without members.
        for (const DutyMember& member : members(groupLocalId)) {
            deleteMember(member);
        }
        for (qsizetype i = 0; i < studentIds.size(); ++i) {
            DutyMember member;
            member.localId = RecordSync::newLocalId();
            member.ownerUserId = classId;
            member.groupLocalId = groupLocalId;
            member.studentLocalId = studentIds.at(i);
            member.sortOrder = i;
            applySyncFields(member, RecordSync::bulkSyncFields(Clock::nowMs()));
            upsertMember(member);
        }
        postDutyDidChange();
    });
}

void DutyStore::saveGroupWithMembers(const DutyGroup& group, const QStringList& studentIds)
{
    db().transaction([&] {
        // First, because replaceMembers refuses a group that has no row yet. Its transaction and
        // those of replaceMembers open inside this one.
        saveGroup(group);
        const QSet<QString> taken(studentIds.cbegin(), studentIds.cend());
        for (const DutyGroup& other : listGroups()) {
            if (other.localId == group.localId) {
                continue;
            }
            QStringList kept;
            for (const DutyMember& member : members(other.localId)) {
                if (!taken.contains(member.studentLocalId)) {
                    kept.append(member.studentLocalId);
                }
            }
            // Only groups that lose someone are rewritten, so the others keep their rows and sync
            // fields. If a group holds A, B, C and B is taken, two remain of three and it is
            // rewritten as A, C with sort orders 0 and 1.
            if (kept.size() != members(other.localId).size()) {
                replaceMembers(other.localId, kept);
            }
        }
        replaceMembers(group.localId, studentIds);
    });
}

void DutyStore::ensureDefaultRoles(const QString& classId)
{
    const qint64 live =
        db().query(QStringLiteral("SELECT COUNT(*) FROM duty_roles WHERE owner_user_id = ? AND deleted_at IS NULL"),
                   {SQLiteValue::text(classId)}, mapFirstColumnInt)
            .value(0);
    if (live != 0) {
        return;
    }
    const QString titles[] = {QStringLiteral("组长"), QStringLiteral("扫地"), QStringLiteral("擦黑板"),
                              QStringLiteral("倒垃圾")};
    // All four or none: a partial set would count as live roles next time and never be completed.
    db().transaction([&] {
        for (int i = 0; i < 4; ++i) {
            DutyRole role;
            role.localId = RecordSync::newLocalId();
            role.ownerUserId = classId;
            role.title = titles[i];
            role.isLeader = i == 0;
            role.sortOrder = i;
            applySyncFields(role, RecordSync::bulkSyncFields(Clock::nowMs()));
            upsertRole(role);
        }
    });
}

void DutyStore::writeBulkGroup(const QString& classId, const QString& title, qint64 sortOrder,
                               const QStringList& studentIds)
{
    // Runs inside the caller's transaction and posts nothing, leaving both to autoSplit and
    // replaceAllGroups. The members take their group id from the record made here.
    const DutyGroup group = DutyGroup::blank(classId, title, sortOrder);
    upsertGroup(group);
    for (qsizetype j = 0; j < studentIds.size(); ++j) {
        DutyMember member;
        member.localId = RecordSync::newLocalId();
        member.ownerUserId = classId;
        member.groupLocalId = group.localId;
        member.studentLocalId = studentIds.at(j);
        member.sortOrder = j;
        applySyncFields(member, RecordSync::bulkSyncFields(Clock::nowMs()));
        upsertMember(member);
    }
}

void DutyStore::restartRotation()
{
    // Starts from the stored settings so that scheduleMode and autoByDay survive. Offset 0 and an
    // anchor of today make effectiveOffset 0 today, so in GroupRotate the first new group is on
    // duty.
    DutySettings current = settings();
    current.rotateOffset = 0;
    current.anchorDate = StudentDateFormat::day(Clock::today());
    saveSettings(current);
}

void DutyStore::autoSplit(qint64 groupCount, qint64 peoplePerGroup)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QList<StudentListItem> students = StudentStore::shared().list();
    if (students.isEmpty()) {
        throw DutyStoreError::invalid(QStringLiteral("请先在「学生管理」添加学生"));
    }
    // A group size of 1 or more wins, and groupCount is then ignored, even when out of range.
    const bool byCount = peoplePerGroup < 1;
    const qint64 n = students.size();
    qint64 groups = groupCount;
    if (byCount && (groupCount < 2 || groupCount > 12)) {
        throw DutyStoreError::invalid(QStringLiteral("小组数量请在 2～12 之间"));
    }
    if (!byCount) {
        if (peoplePerGroup > 30) {
            throw DutyStoreError::invalid(QStringLiteral("每组人数请在 1～30 之间"));
        }
        // Rounds up, then keeps the count within 2 to 12. 25 students at 10 each give 34 / 10 = 3
        // groups; 5 at 10 give 1, raised to 2.
        groups = std::clamp<qint64>((n + peoplePerGroup - 1) / peoplePerGroup, 2, 12);
    }
    QList<QStringList> buckets(groups);
    for (qint64 i = 0; i < n; ++i) {
        // By count, students are dealt in turn, so group sizes differ by at most one. By size,
        // they fill groups in list order and the last takes the overflow: 30 students at 2 each
        // need 15 groups, get 12, and the twelfth holds students 23 to 30, eight of them.
        const qint64 bucket = byCount ? i % groups : std::min(i / peoplePerGroup, groups - 1);
        buckets[bucket].append(students.at(i).localId);
    }
    db().transaction([&] {
        for (const DutyGroup& group : listGroups()) {
            deleteGroupRows(group);
        }
        for (qint64 k = 0; k < groups; ++k) {
            // A bucket stays empty when there are fewer students than groups, or when the count
            // was raised to 2; an empty group would take a turn with nobody on duty.
            if (!buckets.at(k).isEmpty()) {
                writeBulkGroup(classId, numberedGroupTitle(k), k, buckets.at(k));
            }
        }
        ensureDefaultRoles(classId);
        restartRotation();
        postDutyDidChange();
    });
}

void DutyStore::replaceAllGroups(const QList<ImportedGroup>& imported)
{
    if (imported.isEmpty()) {
        throw DutyStoreError::invalid(QStringLiteral("没有可导入的小组"));
    }
    const QString classId = ClassStore::shared().requireCurrentClassId();
    db().transaction([&] {
        for (const DutyGroup& group : listGroups()) {
            deleteGroupRows(group);
        }
        for (qsizetype f = 0; f < imported.size(); ++f) {
            const QString title = TextCleanup::cleanedName(imported.at(f).title);
            // An imported group without a usable title is numbered by its place, so a blank second
            // one becomes 第2组. Unlike in autoSplit, a group with no students is still written.
            writeBulkGroup(classId, title.isEmpty() ? numberedGroupTitle(f) : title, f, imported.at(f).studentIds);
        }
        ensureDefaultRoles(classId);
        restartRotation();
        postDutyDidChange();
    });
}
