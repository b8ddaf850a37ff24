/*
 * Reads and writes photo records, the class card and the committee in three tables, with the
 * current class from ClassStore as owner. A save overwrites the caller's owner id and cleans the
 * text; for records and members it also derives new sync fields from the stored row, in the same
 * transaction as the write. Deletes look the row up first and hand its sync status to RecordSync.
 * Photo files live outside the database, so they are removed after the row change has gone
 * through.
 */
#include "class_building/SceneryStore.h"

#include "class_building/SceneryPhotoStore.h"
#include "class_building/SceneryStoreError.h"
#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"

#include <algorithm>

namespace {

const RecordColumns<SceneryRecord>& sceneryRecordTable()
{
    using R = SceneryRecord;
    // upsert() builds its SQL from these columns and binds its values by position, so a column
    // added or moved here needs the same change there.
    static const RecordColumns<R> table(QStringLiteral("scenery_records"),
                                        {{"local_id", &R::localId},
                                         {"owner_user_id", &R::ownerUserId},
                                         {"album", &R::album, SceneryAlbum::Other},
                                         {"title", &R::title},
                                         {"note", &R::note},
                                         {"occur_date", &R::occurDate},
                                         {"photos", &R::photos, PhotoFileStore::decode},
                                         RecordBookkeeping{}});
    return table;
}

const RecordColumns<ClassCommitteeMember>& committeeMemberTable()
{
    using M = ClassCommitteeMember;
    // saveCommittee() binds its values in this order, so the two lists have to change together.
    static const RecordColumns<M> table(QStringLiteral("class_committee"),
                                        {{"local_id", &M::localId},
                                         {"owner_user_id", &M::ownerUserId},
                                         {"role", &M::role, ClassCommitteeRole::Other},
                                         {"role_title", &M::roleTitle},
                                         {"student_local_id", &M::studentLocalId},
                                         {"name", &M::name},
                                         {"sort_order", &M::sortOrder},
                                         RecordBookkeeping{}});
    return table;
}

// Records, card and committee share this one notification, and it does not say which of them
// changed.
void postSceneryDidChange()
{
    StoreNotifications::post(StoreNotifications::sceneryDidChange);
}

} // namespace

QList<SceneryRecord> SceneryStore::list()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // A delete may leave a marked row behind instead of removing it; the deleted_at test keeps
    // such rows out of the list.
    return sceneryRecordTable().list(QStringLiteral("WHERE owner_user_id = ? AND deleted_at IS NULL "
                                                    "ORDER BY occur_date DESC, updated_at DESC"),
                                     {SQLiteValue::text(classId)});
}

std::optional<SceneryRecord> SceneryStore::load(const QString& localId)
{
    // Rows marked deleted are found too, so save() continues from their sync fields instead of
    // treating the id as new.
    return sceneryRecordTable().first(QStringLiteral("WHERE local_id = ?"), {SQLiteValue::text(localId)});
}

void SceneryStore::upsert(const SceneryRecord& record)
{
    // Runs inside the transaction of save(), after the sync fields are set, because
    // withRecordTail() takes the bookkeeping values from the record.
    db().execute(RecordSync::upsertSql(QStringLiteral("scenery_records"), sceneryRecordTable().columns(),
                                       {QStringLiteral("owner_user_id")}),
                 withRecordTail({SQLiteValue::text(record.localId), SQLiteValue::text(record.ownerUserId),
                                 SQLiteValue::text(storedCode(record.album)), SQLiteValue::text(record.title),
                                 SQLiteValue::opt(record.note), SQLiteValue::text(record.occurDate),
                                 SQLiteValue::exactText(PhotoFileStore::encode(record.photos))},
                                record));
}

void SceneryStore::save(SceneryRecord record)
{
    record.ownerUserId = ClassStore::shared().requireCurrentClassId();
    // A missing note is passed on as an empty string, so both forms of "no note" take the same
    // path.
    record.note = TextCleanup::nonempty(record.note.value_or(QString()));
    // The date has to be settled before the title, since the default title below is built from it.
    if (record.occurDate.isEmpty()) {
        record.occurDate = StudentDateFormat::day(Clock::today());
    }
    // Cleaning comes before the test, so a title that cleans down to nothing counts as empty.
    record.title = TextCleanup::cleanedName(record.title);
    if (record.title.isEmpty()) {
        // A record needs a photo or a caption. The refusal comes before the transaction, so
        // neither the table nor the files have changed.
        if (record.photos.isEmpty()) {
            throw SceneryStoreError::invalid(QStringLiteral("请拍照入库，或填写说明"));
        }
        // With photos but no caption, the title becomes the album's title, a space and the short
        // form of the date.
        record.title = sceneryAlbumTitle(record.album) + QLatin1Char(' ') + StudentDateFormat::shortForm(record.occurDate);
    }
    // Filled inside the transaction but used after it: if the write throws, the deletion below is
    // not reached and the stored row keeps its files.
    QStringList dropped;
    db().transaction([&] {
        // Must be read before upsert(), which overwrites the photo list that the comparison below
        // needs.
        const std::optional<SceneryRecord> stored = load(record.localId);
        applySyncFields(record, RecordSync::nextSyncFields(storedSyncRowIfAny(stored), Clock::nowMs()));
        upsert(record);
        // Stored photos a and b against new photos b and c drop just a. For a new record there is
        // no stored list, so nothing is dropped.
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
    // An unknown id is ignored quietly: no error is raised and no notification goes out.
    if (!stored) {
        return;
    }
    // The row goes first. If this throws, the photo folder is still there for the record that
    // remains.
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
            // The indexes follow the column order of the SELECT above, so both have to change
            // together.
            return ClassBuildProfile{row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), row.int64(5)};
        });
    // A class without a saved card gets one with its own id, empty texts and an update time of 0.
    return rows.isEmpty() ? ClassBuildProfile{classId, {}, {}, {}, {}, 0} : rows.first();
}

void SceneryStore::saveProfile(ClassBuildProfile profile)
{
    profile.ownerUserId = ClassStore::shared().requireCurrentClassId();
    // Goes through pointers so that the cleaned text replaces each of the four fields in place.
    for (QString* text : {&profile.motto, &profile.goal, &profile.rules, &profile.style}) {
        *text = TextCleanup::cleanedText(*text);
    }
    profile.updatedAt = Clock::nowMs();
    // Each class has one row. ON CONFLICT needs owner_user_id to be unique in the table; a second
    // save then replaces the texts and time instead of adding a row.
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
        committeeMemberTable().list(QStringLiteral("WHERE owner_user_id = ? AND deleted_at IS NULL "
                                                   "ORDER BY sort_order ASC, created_at ASC"),
                                    {SQLiteValue::text(classId)});
    // Sorts again by the numeric value of the role, which the query does not order by. For role
    // values 2 and 0 with sort orders 1 and 7, the query puts role 2 first and this puts role 0
    // first. The sort is stable, so members equal in role and sort order keep the query's order by
    // creation.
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
    return committeeMemberTable().first(QStringLiteral("WHERE local_id = ?"), {SQLiteValue::text(localId)});
}

void SceneryStore::saveCommittee(ClassCommitteeMember member)
{
    member.ownerUserId = ClassStore::shared().requireCurrentClassId();
    member.name = TextCleanup::cleanedName(member.name);
    // The name is required even when a student id is set, because the row stores the name itself.
    if (member.name.isEmpty()) {
        throw SceneryStoreError::invalid(QStringLiteral("请选择学生"));
    }
    const QString typed = TextCleanup::cleanedName(member.roleTitle.value_or(QString()));
    // The role Other has no preset title to fall back on, so a typed one is required.
    if (member.role == ClassCommitteeRole::Other && typed.isEmpty()) {
        throw SceneryStoreError::invalid(QStringLiteral("请填写职务名称"));
    }
    // A typed title equal to the preset is stored as null, the same as typing nothing. A different
    // title is kept, and with Other the typed title is kept whatever it says.
    const bool sameAsPreset = member.role != ClassCommitteeRole::Other && typed == classCommitteeRoleTitle(member.role);
    member.roleTitle = typed.isEmpty() || sameAsPreset ? std::nullopt : std::optional<QString>(typed);
    // The old sync fields are read and the new row written in one transaction, so no other write
    // can slip in between them.
    db().transaction([&] {
        applySyncFields(member, RecordSync::nextSyncFields(storedSyncRowIfAny(loadCommittee(member.localId)),
                                                           Clock::nowMs()));
        db().execute(
            RecordSync::upsertSql(QStringLiteral("class_committee"), committeeMemberTable().columns(),
                                  {QStringLiteral("owner_user_id")}),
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
    // Members have no files of their own, so the row is all there is to delete.
    RecordSync::deleteOrMarkInClass(QStringLiteral("class_committee"), localId, classId, stored->syncStatus, Clock::nowMs());
    postSceneryDidChange();
}
