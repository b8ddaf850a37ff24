#include "storage/ScoreRowReader.h"

#include "storage/RecordSyncFields.h"
#include "storage/SQLiteRow.h"
#include "storage/ScoreExam.h"
#include "storage/StudentScore.h"

namespace {

enum ExamColumn {
    ExamLocalId,
    ExamServerId,
    ExamOwner,
    ExamTitle,
    ExamSubject,
    ExamKindColumn,
    ExamDate,
    ExamFullScore,
    ExamNote,
    ExamCreatedAt,
    ExamUpdatedAt,
    ExamDeletedAt,
    ExamSyncStatus,
    ExamSyncVersion,
    ExamEntered,
    ExamAverage,
};

enum ScoreColumn {
    ScoreLocalId,
    ScoreServerId,
    ScoreExamId,
    ScoreStudentId,
    ScoreOwner,
    ScoreValue,
    ScoreComment,
    ScoreCreatedAt,
    ScoreUpdatedAt,
    ScoreDeletedAt,
    ScoreSyncStatus,
    ScoreSyncVersion,
    JoinedExamId,
    JoinedTitle,
    JoinedSubject,
    JoinedKind,
    JoinedDate,
    JoinedFullScore,
};

// A NULL subject reads as "other" and a NULL kind as empty text (so unit).
Subject subjectOf(const SQLiteRow& row, int column)
{
    return Subject(row.optionalText(column).value_or(QStringLiteral("other")));
}

void readExamFields(const SQLiteRow& row, StudentScore& score)
{
    if (row.isNull(JoinedExamId)) {
        // A score whose exam row is gone keeps the defaults of the record.
        return;
    }
    score.examTitle = row.text(JoinedTitle);
    score.subject = subjectOf(row, JoinedSubject);
    score.examKind = ExamKind(row.text(JoinedKind));
    score.examDate = row.text(JoinedDate);
    score.fullScore = row.isNull(JoinedFullScore) ? 100.0 : row.doubleValue(JoinedFullScore);
}

} // namespace

namespace ScoreRowReader {

QString examColumns()
{
    // Sub-selects walk the live-score index exam by exam; a joined GROUP BY
    // would sort every score of the class first.
    return QStringLiteral(
        "e.local_id, e.server_id, e.owner_user_id, e.title, e.subject, e.exam_kind, e.exam_date, "
        "e.full_score, e.note, e.created_at, e.updated_at, e.deleted_at, e.sync_status, e.sync_version, "
        "(SELECT COUNT(*) FROM student_scores s WHERE s.exam_local_id = e.local_id AND s.deleted_at IS "
        "NULL), "
        "(SELECT AVG(s.score) FROM student_scores s WHERE s.exam_local_id = e.local_id AND s.deleted_at IS "
        "NULL)");
}

QString scoreColumns()
{
    return QStringLiteral(
        "s.local_id, s.server_id, s.exam_local_id, s.student_local_id, s.owner_user_id, s.score, "
        "s.comment, s.created_at, s.updated_at, s.deleted_at, s.sync_status, s.sync_version, "
        "e.local_id, e.title, e.subject, e.exam_kind, e.exam_date, e.full_score");
}

ScoreExam mapExam(const SQLiteRow& row)
{
    ScoreExam exam;
    exam.localId = row.text(ExamLocalId);
    exam.serverId = row.optionalText(ExamServerId);
    exam.ownerUserId = row.text(ExamOwner);
    exam.title = row.text(ExamTitle);
    exam.subject = subjectOf(row, ExamSubject);
    exam.examKind = ExamKind(row.text(ExamKindColumn));
    exam.examDate = row.text(ExamDate);
    exam.fullScore = row.doubleValue(ExamFullScore);
    exam.note = row.optionalText(ExamNote);
    readRecordTail(row, ExamCreatedAt, exam);
    exam.enteredCount = static_cast<int>(row.int64(ExamEntered));
    if (!row.isNull(ExamAverage)) {
        exam.averageScore = row.doubleValue(ExamAverage);
    }
    return exam;
}

StudentScore mapScore(const SQLiteRow& row)
{
    StudentScore score;
    score.localId = row.text(ScoreLocalId);
    score.serverId = row.optionalText(ScoreServerId);
    score.examLocalId = row.text(ScoreExamId);
    score.studentLocalId = row.text(ScoreStudentId);
    score.ownerUserId = row.text(ScoreOwner);
    score.score = row.doubleValue(ScoreValue);
    score.comment = row.optionalText(ScoreComment);
    readRecordTail(row, ScoreCreatedAt, score);
    readExamFields(row, score);
    return score;
}

} // namespace ScoreRowReader
