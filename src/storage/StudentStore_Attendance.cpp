// Attendance marks: marking a student's day abnormal, making it normal again,
// notes, and the reads of roll call, statistics and the student record.
#include "storage/AttendanceKindDef.h"
#include "storage/AttendanceRecord.h"
#include "storage/AttendanceRows.h"
#include "storage/ClassStore.h"
#include "storage/DatedStudentEntry.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSyncFields.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentPresence.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"

#include <QSet>

namespace {

const QString attendanceTable = QStringLiteral("student_attendance");

// The column list comes from markTable(), which also reads the rows, so the selected columns and
// the reader stay in step. The condition is pasted in as SQL and may carry ORDER BY and LIMIT;
// values belong in the binds.
QString selectMarks(const QString& condition)
{
    return QStringLiteral("SELECT ") + AttendanceRows::markTable().selectList() +
           QStringLiteral(" FROM student_attendance WHERE ") + condition;
}

// The student's live mark of the day, else the one marked deleted last, of any
// class.
std::optional<AttendanceRecord> existingAttendance(const QString& studentLocalId, const QString& date)
{
    // In SQLite (deleted_at IS NULL) is 1 for a live row and 0 for a deleted one, so DESC puts
    // live rows first and updated_at decides among equals. A live mark updated at 100 therefore
    // wins over a deleted one updated at 200.
    const auto rows =
        db().query(selectMarks(QStringLiteral("student_local_id = ? AND occur_date = ? "
                                              "ORDER BY (deleted_at IS NULL) DESC, updated_at DESC LIMIT 1")),
                   {SQLiteValue::text(studentLocalId), SQLiteValue::text(date)}, AttendanceRows::markTable());
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first();
}

// A mark that was made normal comes back as new unless a server knows it.
AttendanceRecord revisedMark(const AttendanceRecord& stored, const AttendanceKind& kind,
                             const std::optional<QString>& note, qint64 now)
{
    AttendanceRecord mark = stored;
    mark.kind = kind;
    // No note given means the stored one stays, also when the mark had been deleted.
    if (note) {
        mark.note = note;
    }
    applySyncFields(mark, RecordSync::nextSyncFields(storedSyncRowOf(stored), now));
    // Comes after applySyncFields so that the status chosen here is the one that stands. A server
    // id made of blanks counts as none: "  " gives PendingCreate, a real id PendingUpdate.
    if (stored.deletedAt) {
        const bool serverKnowsIt = stored.serverId && !stored.serverId->trimmed().isEmpty();
        mark.syncStatus = serverKnowsIt ? SyncStatus::PendingUpdate : SyncStatus::PendingCreate;
    }
    return mark;
}

AttendanceRecord newMark(const QString& studentLocalId, const QString& classId, const QString& date,
                         const AttendanceKind& kind, const std::optional<QString>& note, qint64 now)
{
    AttendanceRecord mark = newDatedStudentEntry<AttendanceRecord>(studentLocalId, classId, date, now);
    mark.kind = kind;
    mark.note = note;
    return mark;
}

} // namespace

// The student and class checks run before the look-up and the write, so a failed check leaves the
// table untouched.
void StudentStore::markAbnormal(const QString& studentLocalId, const QString& date,
                                const AttendanceKind& kind, const std::optional<QString>& note)
{
    StudentPresence::requireLive(studentLocalId);
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const qint64 now = RecordSync::nowMs();
    const auto stored = existingAttendance(studentLocalId, date);
    // The revised mark is a copy of the stored one and keeps its localId, so marking the same day
    // twice changes one row instead of adding a second.
    AttendanceRows::upsertMark(stored ? revisedMark(*stored, kind, note, now)
                                      : newMark(studentLocalId, classId, date, kind, note, now));
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
}

void StudentStore::restoreNormal(const QString& studentLocalId, const QString& date)
{
    const qint64 now = RecordSync::nowMs();
    const auto stored = existingAttendance(studentLocalId, date);
    // A day is normal when it has no live mark. With no mark, or one already deleted, nothing
    // changes and no notification goes out.
    if (!stored || stored->deletedAt) {
        return;
    }
    // deleteOrMarkLocked runs inside a transaction opened here. A row that stays behind with
    // deleted_at set is what existingAttendance can still find and revisedMark brings back.
    db_.transaction([&] {
        RecordSync::deleteOrMarkLocked(attendanceTable, stored->localId, storedSyncRowOf(*stored), now);
    });
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
}

void StudentStore::updateAttendanceNote(const QString& localId, const std::optional<QString>& note)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // The filter on class and deleted_at means a mark of another class, or one made normal in the
    // meantime, is reported as NotFound rather than edited.
    const auto rows = db_.query(
        selectMarks(QStringLiteral("local_id = ? AND owner_user_id = ? AND deleted_at IS NULL LIMIT 1")),
        {SQLiteValue::text(localId), SQLiteValue::text(classId)}, AttendanceRows::markTable());
    if (rows.isEmpty()) {
        throw StudentStoreError(StudentStoreError::Case::NotFound);
    }
    AttendanceRecord mark = rows.first();
    // Here a null note clears the stored one, unlike in markAbnormal, where null keeps it.
    mark.note = note;
    applySyncFields(mark, RecordSync::nextSyncFields(storedSyncRowOf(rows.first()), RecordSync::nowMs()));
    AttendanceRows::upsertMark(mark);
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
}

QHash<QString, AttendanceRecord> StudentStore::attendanceMap(const QString& date)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QHash<QString, AttendanceRecord> byStudent;
    const auto marks =
        db_.query(selectMarks(QStringLiteral("owner_user_id = ? AND occur_date = ? AND deleted_at IS NULL")),
                  {SQLiteValue::text(classId), SQLiteValue::text(date)}, AttendanceRows::markTable());
    // Students without a live mark that day get no entry, so callers read a missing key as normal.
    // The hash holds one mark per student: should the query return two, the later one read
    // replaces the earlier.
    for (const AttendanceRecord& mark : marks) {
        byStudent.insert(mark.studentLocalId, mark);
    }
    return byStudent;
}

QList<AttendanceRecord> StudentStore::listClassAttendance(const std::optional<QString>& since)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QString condition = QStringLiteral("owner_user_id = ? AND deleted_at IS NULL");
    SQLiteBinds binds{SQLiteValue::text(classId)};
    // A null or empty `since` means no lower bound. The placeholder and its bind are added
    // together because binds are matched by position; the class id must stay first. The bound is
    // inclusive, so marks of the `since` day itself are listed.
    if (since && !since->isEmpty()) {
        condition += QStringLiteral(" AND occur_date >= ?");
        binds.push_back(SQLiteValue::text(*since));
    }
    return db_.query(selectMarks(condition + QStringLiteral(" ORDER BY occur_date ASC, updated_at ASC")),
                     binds, AttendanceRows::markTable());
}

// Newest day first, the reverse of listClassAttendance. With includeDeleted the rows marked
// deleted come too, so the caller has to check deletedAt to tell them apart.
QList<AttendanceRecord> StudentStore::listAttendance(const QString& studentLocalId, bool includeDeleted)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QString condition = QStringLiteral("student_local_id = ? AND owner_user_id = ?");
    if (!includeDeleted) {
        condition += QStringLiteral(" AND deleted_at IS NULL");
    }
    return db_.query(selectMarks(condition + QStringLiteral(" ORDER BY occur_date DESC, updated_at DESC")),
                     {SQLiteValue::text(studentLocalId), SQLiteValue::text(classId)},
                     AttendanceRows::markTable());
}

// The counting is done by SQL, with `since` included. GROUP BY yields no row for a student without
// marks, so look-ups need a default of 0.
QHash<QString, int> StudentStore::attendanceIssueCountByStudent(const QString& since)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    return AttendanceRows::countsByStudent(
        QStringLiteral("SELECT student_local_id, COUNT(*) FROM student_attendance "
                       "WHERE owner_user_id = ? AND deleted_at IS NULL AND occur_date >= ? "
                       "GROUP BY student_local_id"),
        {SQLiteValue::text(classId), SQLiteValue::exactText(since)});
}

// The current class's live kinds come first, in their sort order. Reading them through
// listAttendanceKinds needs a current class and may seed its built-in kinds.
QList<AttendanceKind> StudentStore::attendanceKindOrder(const QList<AttendanceRecord>& marks)
{
    QList<AttendanceKind> order;
    QSet<QString> seen;
    for (const AttendanceKindDef& def : listAttendanceKinds()) {
        if (!seen.contains(def.code)) {
            seen.insert(def.code);
            order.append(AttendanceKind{def.code});
        }
    }
    // Kinds found only in the marks, such as one deleted since, follow in order of first
    // appearance, so no mark is left without a place. Live kinds A, B and marks C, A, C give A, B,
    // C.
    for (const AttendanceRecord& mark : marks) {
        if (!seen.contains(mark.kind.rawValue)) {
            seen.insert(mark.kind.rawValue);
            order.append(mark.kind);
        }
    }
    return order;
}
