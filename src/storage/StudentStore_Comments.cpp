// Student comments: one per student and kind, saved by a look-up followed by
// an UPDATE or an INSERT, and written for the whole class from each student's
// scores, behaviour notes and recent attendance.
#include "storage/BehaviorRecord.h"
#include "storage/ClassStore.h"
#include "storage/CommentComposer.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentComment.h"
#include "storage/StudentCommentProfile.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentListItem.h"
#include "storage/StudentPresence.h"
#include "storage/StudentScore.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "storage/TextCleanup.h"

#include <QSet>
#include <exception>

namespace {

// Attendance issues count from this many days before today.
constexpr int kAttendanceWindowDays = 60;

// Built once, on first use. The same table supplies the SELECT list and reads the rows, so a
// column added here reaches both; insertComment and updateCommentText spell out their columns by
// hand and need changing too.
const RecordColumns<StudentComment>& studentCommentTable()
{
    using C = StudentComment;
    static const RecordColumns<C> table(QStringLiteral("student_comments"),
                                        {{"local_id", &C::localId},
                                         {"owner_user_id", &C::ownerUserId},
                                         {"student_local_id", &C::studentLocalId},
                                         {"kind", &C::kind, CommentKind::TermEnd},
                                         {"title", &C::title},
                                         {"body", &C::body},
                                         {"source", &C::source, QStringLiteral("manual")},
                                         {"created_at", &C::createdAt},
                                         {"updated_at", &C::updatedAt}});
    return table;
}

// Set during static initialization. The call reaches a function-local static, so the column table
// is ready by then. The text ends in WHERE, so each query has to append a condition.
const QString commentSelect = QStringLiteral("SELECT ") + studentCommentTable().selectList() +
                              QStringLiteral(" FROM student_comments WHERE ");

StudentComment mapComment(const SQLiteRow& row)
{
    return studentCommentTable().read(row);
}

// Works for any record with a studentLocalId and keeps the order of the input within each group.
// Students without records have no key.
template <typename Record> QHash<QString, QList<Record>> groupedByStudent(const QList<Record>& records)
{
    QHash<QString, QList<Record>> groups;
    for (const Record& record : records) {
        groups[record.studentLocalId].append(record);
    }
    return groups;
}

// The class's behaviour notes by student, and its attendance marks per student
// from `sinceDay` on.
QHash<QString, QList<BehaviorRecord>> classBehaviorsByStudent()
{
    return groupedByStudent(StudentStore::shared().listAllBehaviors());
}

QHash<QString, int> attendanceIssuesSince(const QString& sinceDay)
{
    return StudentStore::shared().attendanceIssueCountByStudent(sinceDay);
}

// Identity, student, kind and created_at are left alone; an edit changes the text, its source and
// updated_at.
void updateCommentText(const StudentComment& existing, const QString& title, const QString& body,
                       const QString& source, qint64 now)
{
    db().execute(QStringLiteral("UPDATE student_comments SET title = ?, body = ?, source = ?, updated_at = ? "
                                "WHERE local_id = ? AND owner_user_id = ?"),
                 {SQLiteValue::text(title), SQLiteValue::text(body), SQLiteValue::exactText(source),
                  SQLiteValue::integer(now), SQLiteValue::text(existing.localId),
                  SQLiteValue::text(existing.ownerUserId)});
}

// A plain INSERT with no conflict clause: keeping one comment per student and kind relies on
// upsertComment looking for an existing row first.
void insertComment(const StudentComment& comment)
{
    db().execute(
        QStringLiteral("INSERT INTO student_comments (local_id, owner_user_id, student_local_id, kind, "
                       "title, body, source, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {SQLiteValue::text(comment.localId), SQLiteValue::text(comment.ownerUserId),
         SQLiteValue::text(comment.studentLocalId), SQLiteValue::text(storedCode(comment.kind)),
         SQLiteValue::text(comment.title), SQLiteValue::text(comment.body),
         SQLiteValue::exactText(comment.source), SQLiteValue::integer(comment.createdAt),
         SQLiteValue::integer(comment.updatedAt)});
}

// Counts comments of the given kind only, so a student with just another kind of comment is still
// due for one.
QSet<QString> studentsWithComment(const QList<StudentComment>& comments, CommentKind kind)
{
    QSet<QString> ids;
    for (const StudentComment& comment : comments) {
        if (comment.kind == kind) {
            ids.insert(comment.studentLocalId);
        }
    }
    return ids;
}

} // namespace

QList<StudentComment> StudentStore::listAllComments()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    return db().query(commentSelect + QStringLiteral("owner_user_id = ? ORDER BY updated_at DESC"),
                      {SQLiteValue::text(classId)}, mapComment);
}

// The newest comment of any kind. It relies on listAllComments sorting by updated_at descending:
// the first one seen per student is kept, so of comments updated at 300 and 200 the one at 300
// stays. Changing that order would change this result.
QHash<QString, StudentComment> StudentStore::latestCommentByStudent()
{
    QHash<QString, StudentComment> latest;
    for (const StudentComment& comment : listAllComments()) {
        if (!latest.contains(comment.studentLocalId)) {
            latest.insert(comment.studentLocalId, comment);
        }
    }
    return latest;
}

std::optional<StudentComment> StudentStore::loadComment(const QString& studentLocalId, CommentKind kind)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QList<StudentComment> found = db().query(
        commentSelect + QStringLiteral("owner_user_id = ? AND student_local_id = ? AND kind = ? LIMIT 1"),
        {SQLiteValue::text(classId), SQLiteValue::text(studentLocalId), SQLiteValue::text(storedCode(kind))},
        mapComment);
    if (found.isEmpty()) {
        return std::nullopt;
    }
    return found.first();
}

QList<StudentComment> StudentStore::listComments(const QString& studentLocalId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    return db().query(
        commentSelect + QStringLiteral("owner_user_id = ? AND student_local_id = ? ORDER BY updated_at DESC"),
        {SQLiteValue::text(classId), SQLiteValue::text(studentLocalId)}, mapComment);
}

void StudentStore::upsertComment(const QString& studentLocalId, CommentKind kind, const QString& title,
                                 const QString& body, const QString& source, bool notify)
{
    StudentPresence::requireLive(studentLocalId);
    const QString trimmedBody = TextCleanup::nonemptyOrNull(body);
    // A body that is blank after cleaning is refused, which also covers text composed by
    // generateComments. A blank title, by contrast, is replaced by the kind's default.
    if (trimmedBody.isEmpty()) {
        throw StudentStoreError::invalid(QStringLiteral("请填写评语"));
    }
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const qint64 now = RecordSync::nowMs();
    QString trimmedTitle = TextCleanup::cleanedName(title);
    if (trimmedTitle.isEmpty()) {
        trimmedTitle = CommentComposer::defaultTitle(kind);
    }
    // An existing row keeps its localId and createdAt; a new one starts with createdAt and
    // updatedAt equal. The source of the existing row is not looked at, so automatic text can
    // replace text written by hand.
    if (const std::optional<StudentComment> existing = loadComment(studentLocalId, kind)) {
        updateCommentText(*existing, trimmedTitle, trimmedBody, source, now);
    } else {
        insertComment(StudentComment{RecordSync::newLocalId(), classId, studentLocalId, kind, trimmedTitle,
                                     trimmedBody, source, now, now});
    }
    // generateComments passes false and posts once for the class, in place of one notification per
    // student.
    if (notify) {
        StoreNotifications::postStudentDataPart(StoreNotifications::commentsPart, studentLocalId);
    }
}

// Returns how many comments were written, which is 0 when no composer is installed. The class's
// data is read up front and grouped by student, so the loop looks up each student's share in
// memory.
int StudentStore::generateComments(CommentKind kind, bool overwrite)
{
    // Called for its check alone: the id is not used here, but without a current class the run
    // must stop before any reading.
    ClassStore::shared().requireCurrentClassId();
    const std::shared_ptr<const CommentComposer> composer = CommentComposer::installed();
    if (!composer) {
        return 0;
    }
    const QList<StudentListItem> roster = list();
    const QHash<QString, QList<StudentScore>> scores = groupedByStudent(listAllScores());
    const QHash<QString, QList<BehaviorRecord>> behaviors = classBehaviorsByStudent();
    // The count includes sinceDay itself, so the window runs from 60 days ago through today, 61
    // calendar days in all.
    const QString sinceDay = StudentDateFormat::day(CommentComposer::today().addDays(-kAttendanceWindowDays));
    const QHash<QString, int> attendanceIssues = attendanceIssuesSince(sinceDay);
    const QSet<QString> commented = studentsWithComment(listAllComments(), kind);
    const QString title = CommentComposer::defaultTitle(kind);

    // One transaction for the whole class (a commit per student would cost
    // more than composing); a failing student ends the run, and what was
    // written before it is still committed and announced.
    int written = 0;
    std::exception_ptr failure;
    db().transaction([&] {
        for (const StudentListItem& student : roster) {
            // Without overwrite, students who already have a comment of this kind are skipped and
            // not counted in the result.
            if (!overwrite && commented.contains(student.localId)) {
                continue;
            }
            try {
                // value() gives an empty list, or 0, for students missing from the hashes, so a
                // student without any records is still composed for.
                const StudentCommentProfile profile = composer->profile(
                    student, scores.value(student.localId), behaviors.value(student.localId),
                    attendanceIssues.value(student.localId, 0));
                upsertComment(student.localId, kind, title, composer->compose(profile, kind),
                              QStringLiteral("auto"), false);
            } catch (...) {
                // Kept for later instead of leaving the lambda, so the transaction body ends
                // normally and the earlier comments are committed. If the 12th student written for
                // fails, 11 comments stay.
                failure = std::current_exception();
                return;
            }
            ++written;
        }
    });
    // Posted after the transaction, so listeners read committed rows, and before the rethrow, so a
    // partial run is announced as well.
    if (written > 0) {
        StoreNotifications::postStudentDataPart(StoreNotifications::commentsPart);
    }
    // After a failure the caller gets the exception and not the count, even though some comments
    // may have been written.
    if (failure) {
        std::rethrow_exception(failure);
    }
    return written;
}
