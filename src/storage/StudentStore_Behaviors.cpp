// Behaviour notes: adding, editing and deleting them, and the reads of the
// student history, the day's notes and seating's discipline counts.
#include "storage/AttendanceRows.h"
#include "storage/BehaviorRecord.h"
#include "storage/ClassStore.h"
#include "storage/DatedStudentEntry.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSyncFields.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentPresence.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "storage/TextCleanup.h"

namespace {

const QString behaviorsTable = QStringLiteral("student_behaviors");

// As with the attendance marks, behaviorTable() both names the columns and reads them. Class and
// deletion filters are not added here; each caller must put them in its condition.
QList<BehaviorRecord> behaviorsWhere(const QString& condition, const SQLiteBinds& binds)
{
    return db().query(QStringLiteral("SELECT ") + AttendanceRows::behaviorTable().selectList() +
                          QStringLiteral(" FROM student_behaviors WHERE ") + condition,
                      binds, AttendanceRows::behaviorTable());
}

// Used for adding and editing alike, so both store the cleaned text and both refuse content that
// is empty after cleaning.
QString requiredContent(const QString& content)
{
    const std::optional<QString> cleaned = TextCleanup::nonempty(content);
    if (!cleaned) {
        throw StudentStoreError::invalid(QStringLiteral("请填写具体表现"));
    }
    return *cleaned;
}

} // namespace

QList<BehaviorRecord> StudentStore::listBehaviors(const QString& studentLocalId, bool includeDeleted)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QString condition = QStringLiteral("student_local_id = ? AND owner_user_id = ?");
    // Deleted notes are left out unless asked for; the class filter applies in both cases.
    if (!includeDeleted) {
        condition += QStringLiteral(" AND deleted_at IS NULL");
    }
    return behaviorsWhere(condition + QStringLiteral(" ORDER BY occur_date DESC, updated_at DESC"),
                          {SQLiteValue::text(studentLocalId), SQLiteValue::text(classId)});
}

// The same order as listBehaviors, but across the class. The comment generator groups this list by
// student, and each group keeps the newest day first.
QList<BehaviorRecord> StudentStore::listAllBehaviors()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    return behaviorsWhere(
        QStringLiteral("owner_user_id = ? AND deleted_at IS NULL ORDER BY occur_date DESC, updated_at DESC"),
        {SQLiteValue::text(classId)});
}

QHash<QString, QList<BehaviorRecord>> StudentStore::behaviorsByStudent(const QString& date)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QHash<QString, QList<BehaviorRecord>> byStudent;
    const auto notes = behaviorsWhere(
        QStringLiteral(
            "owner_user_id = ? AND occur_date = ? AND deleted_at IS NULL ORDER BY updated_at DESC"),
        {SQLiteValue::text(classId), SQLiteValue::text(date)});
    // operator[] creates an empty list at a student's first note, and appending keeps the query's
    // order, so each list starts with the note updated last. Students without notes that day have
    // no key.
    for (const BehaviorRecord& note : notes) {
        byStudent[note.studentLocalId].append(note);
    }
    return byStudent;
}

void StudentStore::addBehavior(const QString& studentLocalId, const QString& date, BehaviorKind kind,
                               const QString& content)
{
    // The presence check, the content check and the class check can each throw, and all come
    // before the row is built, so a refused note is neither stored nor announced.
    StudentPresence::requireLive(studentLocalId);
    const QString trimmed = requiredContent(content);
    const QString classId = ClassStore::shared().requireCurrentClassId();
    BehaviorRecord note =
        newDatedStudentEntry<BehaviorRecord>(studentLocalId, classId, date, RecordSync::nowMs());
    note.kind = kind;
    note.content = trimmed;
    AttendanceRows::upsertBehavior(note);
    StoreNotifications::postStudentDataPart(StoreNotifications::behaviorNotesPart);
}

// A null kind or content leaves that field as stored, so one can be edited without the other.
// Deleted notes and those of another class are not found and raise NotFound.
void StudentStore::updateBehavior(const QString& localId, const std::optional<BehaviorKind>& kind,
                                  const std::optional<QString>& content)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const auto found =
        behaviorsWhere(QStringLiteral("local_id = ? AND owner_user_id = ? AND deleted_at IS NULL "
                                      "LIMIT 1"),
                       {SQLiteValue::text(localId), SQLiteValue::text(classId)});
    if (found.isEmpty()) {
        throw StudentStoreError(StudentStoreError::Case::NotFound);
    }
    BehaviorRecord note = found.first();
    if (kind) {
        note.kind = *kind;
    }
    // Null and blank differ: null keeps the old text, while a given but blank text throws before
    // the upsert, so a new kind passed in the same call is not saved either.
    if (content) {
        note.content = requiredContent(*content);
    }
    // The next sync state is worked out from the row as it was read, not from the edited copy.
    applySyncFields(note, RecordSync::nextSyncFields(storedSyncRowOf(found.first()), RecordSync::nowMs()));
    AttendanceRows::upsertBehavior(note);
    StoreNotifications::postStudentDataPart(StoreNotifications::behaviorNotesPart);
}

void StudentStore::deleteBehavior(const QString& localId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const qint64 now = RecordSync::nowMs();
    // The query does not filter on deleted_at; the check below covers deleted rows. Deleting an
    // unknown note or deleting twice is thus a silent no-op, where updateBehavior would throw.
    const auto found = behaviorsWhere(QStringLiteral("local_id = ? AND owner_user_id = ? LIMIT 1"),
                                      {SQLiteValue::text(localId), SQLiteValue::text(classId)});
    if (found.isEmpty() || found.first().deletedAt) {
        return;
    }
    // A reference into `found`, which lives to the end of the method, so the lambda below can use
    // it.
    const BehaviorRecord& note = found.first();
    db_.transaction(
        [&] { RecordSync::deleteOrMarkLocked(behaviorsTable, note.localId, storedSyncRowOf(note), now); });
    StoreNotifications::postStudentDataPart(StoreNotifications::behaviorNotesPart);
}

// Covers the class's whole history, with no date bound. The kind is bound through storedCode, the
// form held in the column, and students without such notes are missing from the result instead of
// mapped to 0.
QHash<QString, int> StudentStore::disciplineCountByStudent()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    return AttendanceRows::countsByStudent(
        QStringLiteral("SELECT student_local_id, COUNT(*) FROM student_behaviors "
                       "WHERE owner_user_id = ? AND kind = ? AND deleted_at IS NULL "
                       "GROUP BY student_local_id"),
        {SQLiteValue::text(classId), SQLiteValue::text(storedCode(BehaviorKind::Discipline))});
}
