#include "class_building/SceneryStore.h"

#include "class_building/SceneryPhotoStore.h"
#include "class_building/SceneryStoreError.h"
#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"

#include <algorithm>

namespace {

const QStringList kRecordColumns{"local_id",   "owner_user_id", "album",      "title",       "note",        "occur_date",
                                 "photos",     "created_at",    "updated_at", "deleted_at",  "sync_status", "sync_version"};
const QStringList kCommitteeColumns{"local_id",   "owner_user_id", "role",       "role_title",  "student_local_id",
                                    "name",       "sort_order",    "created_at", "updated_at",  "deleted_at",
                                    "sync_status", "sync_version"};

QString selectFrom(const QStringList& columns, const QString& table)
{
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table;
}

SceneryRecord mapRecord(const SQLiteRow& row)
{
    SceneryRecord record;
    record.localId = row.text(0);
    record.ownerUserId = row.text(1);
    record.album = fromStoredCode<SceneryAlbum>(row.text(2)).value_or(SceneryAlbum::Other);
    record.title = row.text(3);
    record.note = row.optionalText(4);
    record.occurDate = row.text(5);
    record.photos = PhotoFileStore::decode(row.optionalText(6));
    readRecordTail(row, 7, record);
    return record;
}

ClassCommitteeMember mapCommittee(const SQLiteRow& row)
{
    ClassCommitteeMember member;
    member.localId = row.text(0);
    member.ownerUserId = row.text(1);
    member.role = fromStoredCode<ClassCommitteeRole>(row.text(2)).value_or(ClassCommitteeRole::Other);
    member.roleTitle = row.optionalText(3);
    member.studentLocalId = row.optionalText(4);
    member.name = row.text(5);
    member.sortOrder = row.int64(6);
    readRecordTail(row, 7, member);
    return member;
}

template <typename Record> std::optional<RecordSync::StoredSyncRow> storedOf(const std::optional<Record>& record)
{
    return record ? std::optional(storedSyncRowOf(*record)) : std::nullopt;
}

void postSceneryDidChange()
{
    StoreNotifications::post(StoreNotifications::sceneryDidChange);
}

} // namespace

SceneryStore& SceneryStore::shared()
{
    static SceneryStore store;
    return store;
}

QList<SceneryRecord> SceneryStore::list()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    return db().query(selectFrom(kRecordColumns, "scenery_records") +
                          QStringLiteral(" WHERE owner_user_id = ? AND deleted_at IS NULL "
                                         "ORDER BY occur_date DESC, updated_at DESC"),
                      {SQLiteValue::text(classId)}, mapRecord);
}

std::optional<SceneryRecord> SceneryStore::load(const QString& localId)
{
    const auto rows = db().query(selectFrom(kRecordColumns, "scenery_records") + QStringLiteral(" WHERE local_id = ?"),
                                 {SQLiteValue::text(localId)}, mapRecord);
    return rows.isEmpty() ? std::nullopt : std::optional<SceneryRecord>(rows.first());
}

void SceneryStore::upsert(const SceneryRecord& record)
{
    db().execute(RecordSync::upsertSql(QStringLiteral("scenery_records"), kRecordColumns, {QStringLiteral("owner_user_id")}),
                 withRecordTail({SQLiteValue::text(record.localId), SQLiteValue::text(record.ownerUserId),
                                 SQLiteValue::text(storedCode(record.album)), SQLiteValue::text(record.title),
                                 SQLiteValue::opt(record.note), SQLiteValue::text(record.occurDate),
                                 SQLiteValue::exactText(PhotoFileStore::encode(record.photos))},
                                record));
}

void SceneryStore::save(SceneryRecord record)
{
    record.ownerUserId = ClassStore::shared().requireCurrentClassId();
    record.note = TextCleanup::nonempty(record.note.value_or(QString()));
    if (record.occurDate.isEmpty()) {
        record.occurDate = StudentDateFormat::day(Clock::today());
    }
    record.title = record.title.trimmed();
    if (record.title.isEmpty()) {
        if (record.photos.isEmpty()) {
            throw SceneryStoreError::invalid(QStringLiteral("请拍照入库，或填写说明"));
        }
        record.title = sceneryAlbumTitle(record.album) + QLatin1Char(' ') + StudentDateFormat::shortForm(record.occurDate);
    }
    QStringList dropped;
    db().transaction([&] {
        const std::optional<SceneryRecord> stored = load(record.localId);
        applySyncFields(record, RecordSync::nextSyncFields(storedOf(stored), Clock::nowMs()));
        upsert(record);
        for (const QString& path : stored ? stored->photos : QStringList()) {
            if (!record.photos.contains(path)) {
                dropped.append(path);
            }
        }
    });
    SceneryPhotoStore::files().deleteFiles(dropped);
    postSceneryDidChange();
}

void SceneryStore::deleteRecord(const QString& localId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const std::optional<SceneryRecord> stored = load(localId);
    if (!stored) {
        return;
    }
    RecordSync::deleteOrMarkInClass(QStringLiteral("scenery_records"), localId, classId, stored->syncStatus, Clock::nowMs());
    SceneryPhotoStore::files().removeRecord(classId, localId);
    postSceneryDidChange();
}

ClassBuildProfile SceneryStore::loadProfile()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const auto rows = db().query(
        QStringLiteral("SELECT owner_user_id, motto, goal, rules, style, updated_at FROM class_build_profile "
                       "WHERE owner_user_id = ?"),
        {SQLiteValue::text(classId)}, [](const SQLiteRow& row) {
            return ClassBuildProfile{row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), row.int64(5)};
        });
    return rows.isEmpty() ? ClassBuildProfile{classId, {}, {}, {}, {}, 0} : rows.first();
}

void SceneryStore::saveProfile(ClassBuildProfile profile)
{
    profile.ownerUserId = ClassStore::shared().requireCurrentClassId();
    profile.motto = profile.motto.trimmed();
    profile.goal = profile.goal.trimmed();
    profile.rules = profile.rules.trimmed();
    profile.style = profile.style.trimmed();
    profile.updatedAt = Clock::nowMs();
    db().execute(QStringLiteral("INSERT INTO class_build_profile (owner_user_id, motto, goal, rules, style, updated_at) "
                                "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(owner_user_id) DO UPDATE SET "
                                "motto = excluded.motto, goal = excluded.goal, rules = excluded.rules, "
                                "style = excluded.style, updated_at = excluded.updated_at"),
                 {SQLiteValue::text(profile.ownerUserId), SQLiteValue::text(profile.motto),
                  SQLiteValue::text(profile.goal), SQLiteValue::text(profile.rules), SQLiteValue::text(profile.style),
                  SQLiteValue::integer(profile.updatedAt)});
    postSceneryDidChange();
}

QList<ClassCommitteeMember> SceneryStore::listCommittee()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QList<ClassCommitteeMember> members =
        db().query(selectFrom(kCommitteeColumns, "class_committee") +
                       QStringLiteral(" WHERE owner_user_id = ? AND deleted_at IS NULL ORDER BY sort_order ASC, created_at ASC"),
                   {SQLiteValue::text(classId)}, mapCommittee);
    std::stable_sort(members.begin(), members.end(), [](const ClassCommitteeMember& a, const ClassCommitteeMember& b) {
        if (a.role != b.role) {
            return int(a.role) < int(b.role);
        }
        return a.sortOrder < b.sortOrder;
    });
    return members;
}

std::optional<ClassCommitteeMember> SceneryStore::loadCommittee(const QString& localId)
{
    const auto rows = db().query(selectFrom(kCommitteeColumns, "class_committee") + QStringLiteral(" WHERE local_id = ?"),
                                 {SQLiteValue::text(localId)}, mapCommittee);
    return rows.isEmpty() ? std::nullopt : std::optional<ClassCommitteeMember>(rows.first());
}

void SceneryStore::saveCommittee(ClassCommitteeMember member)
{
    member.ownerUserId = ClassStore::shared().requireCurrentClassId();
    member.name = member.name.trimmed();
    if (member.name.isEmpty()) {
        throw SceneryStoreError::invalid(QStringLiteral("请选择学生"));
    }
    const QString typed = member.roleTitle.value_or(QString()).trimmed();
    if (member.role == ClassCommitteeRole::Other && typed.isEmpty()) {
        throw SceneryStoreError::invalid(QStringLiteral("请填写职务名称"));
    }
    const bool sameAsPreset = member.role != ClassCommitteeRole::Other && typed == classCommitteeRoleTitle(member.role);
    member.roleTitle = typed.isEmpty() || sameAsPreset ? std::nullopt : std::optional<QString>(typed);
    db().transaction([&] {
        applySyncFields(member, RecordSync::nextSyncFields(storedOf(loadCommittee(member.localId)), Clock::nowMs()));
        db().execute(
            RecordSync::upsertSql(QStringLiteral("class_committee"), kCommitteeColumns, {QStringLiteral("owner_user_id")}),
            withRecordTail({SQLiteValue::text(member.localId), SQLiteValue::text(member.ownerUserId),
                            SQLiteValue::text(storedCode(member.role)), SQLiteValue::opt(member.roleTitle),
                            SQLiteValue::opt(member.studentLocalId), SQLiteValue::text(member.name),
                            SQLiteValue::integer(member.sortOrder)},
                           member));
        postSceneryDidChange();
    });
}

void SceneryStore::deleteCommittee(const QString& localId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const std::optional<ClassCommitteeMember> stored = loadCommittee(localId);
    if (!stored) {
        return;
    }
    RecordSync::deleteOrMarkInClass(QStringLiteral("class_committee"), localId, classId, stored->syncStatus, Clock::nowMs());
    postSceneryDidChange();
}
