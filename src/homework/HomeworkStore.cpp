// Assignments: listing, saving, loading, deleting and the workbench line.
#include "homework/HomeworkStore.h"

#include "homework/HomeworkRows.h"
#include "homework/HomeworkStoreError.h"
#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSyncFields.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"

namespace {

// The condition is pasted into the SQL as it stands, so it may carry ORDER BY or LIMIT; values
// belong in binds, in the order of its question marks. The same table object supplies the column
// list and the row mapping, which keeps the two in step.
QList<HomeworkAssignment> assignmentsWhere(const QString& condition, const SQLiteBinds& binds)
{
    return db().query(QStringLiteral("SELECT ") + HomeworkRows::assignmentTable().selectList() +
                          QStringLiteral(" FROM homework_assignments WHERE ") + condition,
                      binds, HomeworkRows::assignmentTable());
}

// Fills deleted_at, updated_at and sync_status, in that order; both updates in deleteAssignment
// list their placeholders to match.
SQLiteBinds markDeletedBinds(qint64 now)
{
    return {SQLiteValue::integer(now), SQLiteValue::integer(now),
            SQLiteValue::text(syncStatusCode(SyncStatus::PendingDelete))};
}

} // namespace

QList<HomeworkAssignment> HomeworkStore::listAssignments()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    return assignmentsWhere(QStringLiteral("owner_user_id = ? AND deleted_at IS NULL "
                                           "ORDER BY due_date DESC, updated_at DESC"),
                            {SQLiteValue::text(classId)});
}

std::optional<HomeworkAssignment> HomeworkStore::loadAssignment(const QString& localId)
{
    // There is no filter on class or deleted_at here: saveAssignment has to find a deleted row
    // too.
    const auto rows = assignmentsWhere(QStringLiteral("local_id = ? LIMIT 1"), {SQLiteValue::text(localId)});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first();
}

void HomeworkStore::saveAssignment(const HomeworkAssignment& given)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    HomeworkAssignment assignment = given;
    assignment.ownerUserId = classId;
    // Checked before anything is written, so a title that cleans down to nothing leaves the stored
    // row as it was.
    const std::optional<QString> title = TextCleanup::nonempty(TextCleanup::cleanedName(assignment.title));
    if (!title) {
        throw HomeworkStoreError::invalid(QStringLiteral("请填写作业内容，例如：练习册第 8 页"));
    }
    assignment.title = *title;
    if (assignment.dueDate.isEmpty()) {
        assignment.dueDate = StudentDateFormat::day(Clock::today());
    }
    assignment.note = assignment.note ? TextCleanup::nonempty(*assignment.note) : std::nullopt;

    const qint64 now = RecordSync::nowMs();
    // The next sync fields are derived from the row already stored, not from those the caller
    // passed in.
    const std::optional<HomeworkAssignment> stored = loadAssignment(assignment.localId);
    applySyncFields(assignment, RecordSync::nextSyncFields(storedSyncRowIfAny(stored), now));
    // Together with the lookup above, which also finds deleted rows, this brings a deleted
    // assignment back under its old id.
    assignment.deletedAt = std::nullopt;
    HomeworkRows::upsertAssignment(assignment);
    StoreNotifications::post(StoreNotifications::homeworkDidChange);
}

void HomeworkStore::deleteAssignment(const QString& localId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const std::optional<HomeworkAssignment> assignment = loadAssignment(localId);
    if (!assignment) {
        return;
    }
    const qint64 now = RecordSync::nowMs();
    const SQLiteBinds keys{SQLiteValue::text(localId), SQLiteValue::text(classId)};
    // The choice between removing and marking is the assignment's, for its checks too.
    const bool neverSynced = assignment->syncStatus == SyncStatus::PendingCreate;
    // Both tables change in one transaction, so that checks and their assignment go together.
    db().transaction([&] {
        if (neverSynced) {
            db().executeLocked(
                QStringLiteral("DELETE FROM homework_checks WHERE assignment_local_id = ? AND owner_user_id = ?"),
                keys);
            db().executeLocked(
                QStringLiteral("DELETE FROM homework_assignments WHERE local_id = ? AND owner_user_id = ?"), keys);
            // Leaves only the lambda; the notification after the transaction is still posted.
            return;
        }
        SQLiteBinds binds = markDeletedBinds(now);
        // Five values for five placeholders: three from markDeletedBinds, then the assignment id
        // and the class id. Both updates use the same list.
        binds.insert(binds.end(), keys.begin(), keys.end());
        // Checks already marked deleted are skipped, so they keep their earlier deletion time and
        // version.
        db().executeLocked(QStringLiteral("UPDATE homework_checks SET deleted_at = ?, updated_at = ?, "
                                          "sync_status = ?, sync_version = sync_version + 1 "
                                          "WHERE assignment_local_id = ? AND owner_user_id = ? "
                                          "AND deleted_at IS NULL"),
                           binds);
        db().executeLocked(QStringLiteral("UPDATE homework_assignments SET deleted_at = ?, updated_at = ?, "
                                          "sync_status = ?, sync_version = sync_version + 1 "
                                          "WHERE local_id = ? AND owner_user_id = ?"),
                           binds);
    });
    StoreNotifications::post(StoreNotifications::homeworkDidChange);
}

QString HomeworkStore::bannerSubtitle()
{
    static const QString defaultLine = QStringLiteral("布置作业、点未交，名单可一键复制发给家长");
    const QString today = StudentDateFormat::day(Clock::today());
    std::optional<HomeworkAssignment> todays;
    try {
        for (const HomeworkAssignment& assignment : listAssignments()) {
            // The list is sorted by due day and then by last change, so the first match is the
            // most recently changed assignment due today.
            if (assignment.dueDate == today) {
                todays = assignment;
                break;
            }
        }
    } catch (const std::exception&) {
        return defaultLine;
    }
    if (!todays) {
        return defaultLine;
    }
    int students = 0;
    try {
        // The count sets the total passed to stats and picks the closing words below. The number
        // of missing students does not depend on it, so a failure here can fall back to 0.
        students = StudentStore::shared().studentCount();
    } catch (const std::exception&) {
        students = 0;
    }
    try {
        const HomeworkStats counts = stats(todays->localId, students);
        if (counts.missing > 0) {
            return QStringLiteral("%1 还有 %2 人未交").arg(todays->title).arg(counts.missing);
        }
    } catch (const std::exception&) {
    }
    // Without a known student count the line invites the roll call; for a class of 40 with nobody
    // missing it says that all is handed in.
    return todays->title + (students <= 0 ? QStringLiteral(" 可开始点名") : QStringLiteral(" 已交齐"));
}
