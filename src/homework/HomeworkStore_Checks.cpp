// Checks: the students' exceptions of one assignment, their statistics, the
// first scan and the notes.
#include "homework/HomeworkRows.h"
#include "homework/HomeworkStore.h"
#include "homework/HomeworkStoreError.h"
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSyncFields.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/TextCleanup.h"

#include <QSet>
#include <iterator>

namespace {

// Rows of students who left the class stay in the table but count nowhere:
// the roll call and the parent lists only show the class as it is.
const QString countedChecks = QStringLiteral(
    "FROM homework_checks c JOIN students s ON s.local_id = c.student_local_id "
    "AND s.owner_user_id = c.owner_user_id AND s.deleted_at IS NULL "
    "WHERE c.owner_user_id = ? AND c.deleted_at IS NULL");

// Adds rather than assigns, because several groups can end in the same counter: NULL on 1 row and
// 'missing' on 2 give missing = 3. Submitted has no counter, as handed-in work is worked out from
// the total.
void count(HomeworkStats& stats, HomeworkStatus status, int rows)
{
    switch (status) {
    case HomeworkStatus::Missing:
        stats.missing += rows;
        break;
    case HomeworkStatus::Late:
        stats.late += rows;
        break;
    case HomeworkStatus::Revise:
        stats.revise += rows;
        break;
    case HomeworkStatus::Excellent:
        stats.excellent += rows;
        break;
    case HomeworkStatus::Submitted:
        break;
    }
}

// The status of the numbers statsByAssignment's query gives: the order of the cases.
HomeworkStatus statusByRank(qint64 rank)
{
    // The positions must match the numbers in the CASE of statsByAssignment: 'late' gives 2, and
    // ranked[2] is Late. A new status needs a place in both.
    static constexpr HomeworkStatus ranked[] = {HomeworkStatus::Submitted, HomeworkStatus::Missing,
                                                HomeworkStatus::Late, HomeworkStatus::Revise,
                                                HomeworkStatus::Excellent};
    return rank >= 0 && rank < qint64(std::size(ranked)) ? ranked[rank] : HomeworkStatus::Missing;
}

// One group of the query in stats; the status stays raw text here and is read by fromStored
// afterwards.
struct StatusCount {
    QString assignmentId;
    std::optional<QString> status;
    int rows = 0;
};

StatusCount mapStatusCount(const SQLiteRow& row)
{
    // Reads by position, so the SELECT must give assignment id, status and count in this order.
    return {row.text(0), row.optionalText(1), static_cast<int>(row.int64(2))};
}

// Runs inside the caller's transaction. The caller also makes sure that the student has no live
// check yet, and posts the notification.
void insertMissing(const QString& classId, const QString& assignmentId, const QString& studentId, qint64 now)
{
    HomeworkCheck check;
    check.localId = RecordSync::newLocalId();
    check.ownerUserId = classId;
    check.assignmentLocalId = assignmentId;
    check.studentLocalId = studentId;
    check.status = HomeworkStatus::Missing;
    applySyncFields(check, RecordSync::nextSyncFields(std::nullopt, now));
    // Eleven values but ten placeholders: the sixth column is the literal NULL. Five binds are
    // listed here and withRecordTail adds the rest from the check, so the column order of
    // checkTable matters.
    db().executeLocked(QStringLiteral("INSERT INTO homework_checks (") +
                           HomeworkRows::checkTable().selectList() +
                           QStringLiteral(") VALUES (?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?)"),
                       withRecordTail({SQLiteValue::text(check.localId), SQLiteValue::text(classId),
                                       SQLiteValue::text(assignmentId), SQLiteValue::text(studentId),
                                       SQLiteValue::text(storedCode(check.status))},
                                      check));
}

} // namespace

HomeworkChecksMap HomeworkStore::checksMap(const QString& assignmentId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // Students who left the class are included, unlike in the statistics, because there is no join
    // with students.
    const auto rows =
        db().query(QStringLiteral("SELECT ") + HomeworkRows::checkTable().selectList() +
                       QStringLiteral(" FROM homework_checks WHERE owner_user_id = ? "
                                      "AND assignment_local_id = ? AND deleted_at IS NULL"),
                   {SQLiteValue::text(classId), SQLiteValue::text(assignmentId)}, HomeworkRows::checkTable());
    HomeworkChecksMap map;
    for (const HomeworkCheck& check : rows) {
        map.insert(check.studentLocalId, check);
    }
    return map;
}

HomeworkStats HomeworkStore::stats(const QString& assignmentId, int classSize)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    HomeworkStats stats;
    stats.total = classSize;
    // countedChecks ends inside its WHERE clause, so the extra condition starts with AND and the
    // class id is bound before the assignment id.
    const auto counts = db().query(
        QStringLiteral("SELECT c.assignment_local_id, c.status, COUNT(*) ") + countedChecks +
            QStringLiteral(" AND c.assignment_local_id = ? GROUP BY c.status"),
        {SQLiteValue::text(classId), SQLiteValue::text(assignmentId)}, mapStatusCount);
    for (const StatusCount& row : counts) {
        count(stats, HomeworkStatuses::fromStored(row.status), row.rows);
    }
    return stats;
}

QHash<QString, HomeworkStats> HomeworkStore::statsByAssignment(int classSize)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // Counted in memory: sorting a large class's checks for a GROUP BY costs
    // several times the scan itself. NULL and unknown statuses read as missing.
    QHash<QString, HomeworkStats> byAssignment;
    // ?1 stands twice for the one bound class id. The CASE sends 'missing', NULL and unknown text
    // to 1 through ELSE, since NULL equals none of the WHEN values.
    db().queryRows(
        QStringLiteral("SELECT c.assignment_local_id, CASE c.status WHEN 'submitted' THEN 0 WHEN 'late' THEN 2 "
                       "WHEN 'revise' THEN 3 WHEN 'excellent' THEN 4 ELSE 1 END "
                       "FROM homework_checks c "
                       "WHERE c.owner_user_id = ?1 AND c.deleted_at IS NULL AND c.student_local_id IN "
                       "(SELECT local_id FROM students WHERE owner_user_id = ?1 AND deleted_at IS NULL)"),
        {SQLiteValue::text(classId)}, [&](const SQLiteRow& row) {
            HomeworkStats& stats = byAssignment[row.text(0)];
            stats.total = classSize;
            count(stats, statusByRank(row.int64(1)), 1);
        });
    return byAssignment;
}

bool HomeworkStore::markAllMissingIfPristine(const QString& assignmentId, const QStringList& studentIds)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // One live check is enough to stop, even that of a student who has left. Checks marked deleted
    // do not show in the map, so a list cleared back to submitted counts as unmarked again.
    if (!checksMap(assignmentId).isEmpty()) {
        return false;
    }
    // Each student once: a repeated id would give the student two live rows.
    QStringList ids;
    QSet<QString> seen;
    // Keeps the first occurrence and the given order: "a", "", "b", "a" becomes "a", "b".
    for (const QString& id : studentIds) {
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    if (ids.isEmpty()) {
        return false;
    }
    // Throws before the first insert, so no checks are created for an unknown assignment id.
    if (!loadAssignment(assignmentId)) {
        throw HomeworkStoreError(HomeworkStoreError::Case::NotFound);
    }
    const qint64 now = RecordSync::nowMs();
    // A partly written set would make checksMap non-empty, and the next call would return false
    // without completing it; hence one transaction.
    db().transaction([&] {
        for (const QString& id : ids) {
            insertMissing(classId, assignmentId, id, now);
        }
    });
    StoreNotifications::post(StoreNotifications::homeworkDidChange);
    return true;
}

void HomeworkStore::setStatus(const QString& assignmentId, const QString& studentLocalId, HomeworkStatus status,
                              bool toggleSame)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // Submitted is the absence of a check, so it is reached by clearing, not by storing.
    if (status == HomeworkStatus::Submitted) {
        clearCheck(assignmentId, studentLocalId);
        return;
    }
    const HomeworkChecksMap map = checksMap(assignmentId);
    const auto live = map.constFind(studentLocalId);
    // With toggleSame, picking Late for a student who is already late takes the student back to
    // submitted.
    if (toggleSame && live != map.cend() && live->status == status) {
        clearCheck(assignmentId, studentLocalId);
        return;
    }
    const qint64 now = RecordSync::nowMs();
    HomeworkCheck check;
    if (live != map.cend()) {
        // Copying the live row keeps its id and note; the status and sync fields are replaced.
        check = *live;
        applySyncFields(check, RecordSync::nextSyncFields(storedSyncRowOf(*live), now));
    } else {
        // A check cleared earlier is not in the map, so marking the student again starts a record
        // with a new id and no note.
        check.localId = RecordSync::newLocalId();
        check.ownerUserId = classId;
        check.assignmentLocalId = assignmentId;
        check.studentLocalId = studentLocalId;
        applySyncFields(check, RecordSync::nextSyncFields(std::nullopt, now));
    }
    check.status = status;
    check.deletedAt = std::nullopt;
    HomeworkRows::upsertCheck(check);
    StoreNotifications::post(StoreNotifications::homeworkDidChange);
}

bool HomeworkStore::markStatusByScan(const QString& assignmentId, const QString& studentLocalId,
                                     HomeworkStatus status)
{
    const HomeworkChecksMap map = checksMap(assignmentId);
    const auto live = map.constFind(studentLocalId);
    // After markAllMissingIfPristine, a Submitted scan finds Missing, clears the check and returns
    // true; scanning the same student again finds no check, so the result is false and nothing is
    // written.
    const HomeworkStatus current = live != map.cend() ? live->status : HomeworkStatus::Submitted;
    if (current == status) {
        return false;
    }
    setStatus(assignmentId, studentLocalId, status, false);
    return true;
}

void HomeworkStore::updateNote(const QString& assignmentId, const QString& studentLocalId,
                               const std::optional<QString>& note)
{
    const HomeworkChecksMap map = checksMap(assignmentId);
    const auto live = map.constFind(studentLocalId);
    // A note lives on a check, so a student counted as submitted has nowhere to keep one.
    if (live == map.cend()) {
        throw HomeworkStoreError::invalid(QStringLiteral("请先点未交、迟交或订正，再写备注"));
    }
    HomeworkCheck check = *live;
    check.note = note ? TextCleanup::nonempty(*note) : std::nullopt;
    applySyncFields(check, RecordSync::nextSyncFields(storedSyncRowOf(*live), RecordSync::nowMs()));
    HomeworkRows::upsertCheck(check);
    StoreNotifications::post(StoreNotifications::homeworkDidChange);
}

void HomeworkStore::clearCheck(const QString& assignmentId, const QString& studentLocalId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const HomeworkChecksMap map = checksMap(assignmentId);
    const auto live = map.constFind(studentLocalId);
    // Nothing to clear means no write and no notification.
    if (live == map.cend()) {
        return;
    }
    // The check's own sync status is passed on here, whereas deleteAssignment goes by the
    // assignment's.
    RecordSync::deleteOrMarkInClass(QStringLiteral("homework_checks"), live->localId, classId,
                                    live->syncStatus, RecordSync::nowMs());
    StoreNotifications::post(StoreNotifications::homeworkDidChange);
}
