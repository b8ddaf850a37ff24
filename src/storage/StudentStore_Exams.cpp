// The class's exams: listing, loading, saving and deleting them with their
// scores.
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSyncFields.h"
#include "storage/ScoreExam.h"
#include "storage/ScoreRange.h"
#include "storage/ScoreRowReader.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "storage/TextCleanup.h"

namespace {

const QString scoreExamsTable = QStringLiteral("score_exams");

// Builds an exam query whose column list comes from the same table description that later reads
// the rows, so the two stay in step. The condition is pasted in as SQL: it must use the alias e
// and leave values to placeholders.
QString examSelect(const QString& condition)
{
    return QStringLiteral("SELECT ") + ScoreRowReader::examTable().selectList() +
           QStringLiteral(" FROM score_exams e WHERE ") + condition;
}

// Checks in the order the exam form reports them.
QString validatedTitle(const ScoreExam& exam)
{
    // Only the title is changed by the checks; the cleaned form is returned and the caller has to
    // store it in place of the original.
    const QString title = TextCleanup::cleanedName(exam.title);
    if (title.isEmpty()) {
        throw StudentStoreError::invalid(QStringLiteral("请填写考试名称"));
    }
    if (!ScoreRange::acceptsFullScore(exam.fullScore)) {
        throw StudentStoreError::invalid(ScoreRange::fullScoreRefusal(exam.fullScore));
    }
    if (exam.examDate.isEmpty()) {
        throw StudentStoreError::invalid(QStringLiteral("请选择考试日期"));
    }
    return title;
}

// The upsert keeps a row's class, so saving another class's exam would change
// it where this class cannot see it.
bool storedUnderAnotherClass(const QString& localId, const QString& classId)
{
    return !db().query(QStringLiteral("SELECT 1 FROM score_exams WHERE local_id = ? AND owner_user_id <> ?"),
                       {SQLiteValue::text(localId), SQLiteValue::text(classId)}, mapFirstColumnInt)
                .isEmpty();
}

void upsertExam(const ScoreExam& exam)
{
    // Built once and reused for later saves. The nine columns named here come first and the shared
    // record columns follow, an order the binds below must repeat exactly.
    static const QString sql =
        RecordSync::upsertSql(scoreExamsTable,
                              QStringList{"local_id", "server_id", "owner_user_id", "title", "subject",
                                          "exam_kind", "exam_date", "full_score", "note"} +
                                  RecordSync::recordTailColumns(),
                              {QStringLiteral("local_id"), QStringLiteral("owner_user_id")});
    // One bind for each of the nine columns, in the same order; withRecordTail supplies those of
    // the shared columns. A new column has to be added at the same place in both lists.
    SQLiteBinds binds{SQLiteValue::text(exam.localId),
                      SQLiteValue::opt(exam.serverId),
                      SQLiteValue::text(exam.ownerUserId),
                      SQLiteValue::text(exam.title),
                      SQLiteValue::text(exam.subject.code()),
                      SQLiteValue::text(exam.examKind.rawValue()),
                      SQLiteValue::text(exam.examDate),
                      SQLiteValue::real(exam.fullScore),
                      SQLiteValue::opt(exam.note)};
    db().execute(sql, withRecordTail(binds, exam));
}

} // namespace

QList<ScoreExam> StudentStore::listExams()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // The latest exam date comes first, and exams on the same date are ordered by their last
    // change.
    return db().query(examSelect(QStringLiteral("e.owner_user_id = ? AND e.deleted_at IS NULL")) +
                          QStringLiteral(" ORDER BY e.exam_date DESC, e.updated_at DESC"),
                      {SQLiteValue::text(classId)}, ScoreRowReader::examTable());
}

ScoreExam StudentStore::loadExam(const QString& localId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QList<ScoreExam> exams = db().query(
        examSelect(QStringLiteral("e.local_id = ? AND e.owner_user_id = ? AND e.deleted_at IS NULL")),
        {SQLiteValue::text(localId), SQLiteValue::text(classId)}, ScoreRowReader::examTable());
    // A missing exam, a deleted one and one of another class all end in the same error, so a
    // caller cannot tell them apart.
    if (exams.isEmpty()) {
        throw StudentStoreError(StudentStoreError::Case::NotFound);
    }
    return exams.first();
}

void StudentStore::saveExam(const ScoreExam& exam)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    ScoreExam record = exam;
    record.title = validatedTitle(exam);
    const qint64 now = RecordSync::nowMs();
    // The stored row is found by id alone, whatever its class, so the class needs the separate
    // check that follows. A foreign exam is refused as not found before anything is written.
    const auto stored = RecordSync::storedRow(scoreExamsTable, QStringLiteral("local_id"), exam.localId);
    if (stored && storedUnderAnotherClass(exam.localId, classId)) {
        throw StudentStoreError(StudentStoreError::Case::NotFound);
    }
    // The owner is the current class, whatever the exam arrived with.
    record.ownerUserId = classId;
    // With no stored row the sync fields are those of a new record; otherwise they continue from
    // the stored ones rather than from those in the exam passed in.
    applySyncFields(record, RecordSync::nextSyncFields(stored, now, exam.serverId));
    upsertExam(record);
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
}

void StudentStore::deleteExam(const QString& localId)
{
    // Loading first makes the call fail before any change when the exam is missing, already
    // deleted or in another class. It also supplies the sync state that decides how to delete.
    const ScoreExam exam = loadExam(localId);
    const qint64 now = RecordSync::nowMs();
    const RecordSync::StoredSyncRow stored = storedSyncRowOf(exam);
    const bool remove = RecordSync::deleteRemovesRow(stored);
    db().transaction([&] {
        // The choice between removing and marking is made once, before the transaction, and
        // applied to the exam and its scores alike, so one is never removed while the other is
        // only marked.
        if (remove) {
            // When rows are really removed the scores go first, so no score refers to an exam that
            // is gone.
            RecordSync::removeOrMarkChildrenLocked(QStringLiteral("student_scores"),
                                                   QStringLiteral("exam_local_id"), localId, true, now);
            RecordSync::deleteOrMarkLocked(scoreExamsTable, localId, stored, now);
            return;
        }
        RecordSync::deleteOrMarkLocked(scoreExamsTable, localId, stored, now);
        RecordSync::removeOrMarkChildrenLocked(QStringLiteral("student_scores"),
                                               QStringLiteral("exam_local_id"), localId, false, now);
    });
    // Posted after the transaction has returned, so a listener that reads the exams again sees the
    // finished deletion.
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
}
