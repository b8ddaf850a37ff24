#include "storage/ScoreRowReader.h"

#include "storage/RecordColumns.h"
#include "storage/SQLiteRow.h"
#include "storage/ScoreExam.h"
#include "storage/StudentScore.h"

namespace {

// A NULL subject reads as "other" and a NULL kind as empty text (so unit).
Subject subjectOf(const SQLiteRow& row, int column)
{
    return Subject(row.optionalText(column).value_or(QStringLiteral("other")));
}

// The exam of a score, from the joined exam columns starting at `first`.
void readJoinedExam(StudentScore& score, const SQLiteRow& row, int first)
{
    if (row.isNull(first)) {
        // A score whose exam row is gone keeps the defaults of the record.
        return;
    }
    score.examTitle = row.text(first + 1);
    score.subject = subjectOf(row, first + 2);
    score.examKind = ExamKind(row.text(first + 3));
    score.examDate = row.text(first + 4);
    score.fullScore = row.isNull(first + 5) ? 100.0 : row.doubleValue(first + 5);
}

} // namespace

namespace ScoreRowReader {

// The exam's own columns, then the count and the average of its live scores:
// sub-selects walk the live-score index exam by exam, where a joined GROUP BY
// would sort every score of the class first.
const RecordColumns<ScoreExam>& examTable()
{
    using E = ScoreExam;
    static const RecordColumns<E> table(QStringLiteral("score_exams e"),
                                        {{"e.local_id", &E::localId},
                                         {"e.server_id", &E::serverId},
                                         {"e.owner_user_id", &E::ownerUserId},
                                         {"e.title", &E::title},
                                         {"e.subject", &E::subject, Subject::other()},
                                         {"e.exam_kind", &E::examKind},
                                         {"e.exam_date", &E::examDate},
                                         {"e.full_score", &E::fullScore},
                                         {"e.note", &E::note},
                                         RecordBookkeeping{SyncStatus::PendingCreate, QStringLiteral("e")},
                                         {"(SELECT COUNT(*) FROM student_scores s WHERE s.exam_local_id = "
                                          "e.local_id AND s.deleted_at IS NULL)",
                                          &E::enteredCount},
                                         {"(SELECT AVG(s.score) FROM student_scores s WHERE s.exam_local_id "
                                          "= e.local_id AND s.deleted_at IS NULL)",
                                          &E::averageScore}});
    return table;
}

// The score's columns, then the joined exam's, which may be missing.
const RecordColumns<StudentScore>& scoreTable()
{
    using S = StudentScore;
    static const RecordColumns<S> table(
        QStringLiteral("student_scores s"),
        {{"s.local_id", &S::localId},
         {"s.server_id", &S::serverId},
         {"s.exam_local_id", &S::examLocalId},
         {"s.student_local_id", &S::studentLocalId},
         {"s.owner_user_id", &S::ownerUserId},
         {"s.score", &S::score},
         {"s.comment", &S::comment},
         RecordBookkeeping{SyncStatus::PendingCreate, QStringLiteral("s")},
         {{QStringLiteral("e.local_id"), QStringLiteral("e.title"), QStringLiteral("e.subject"),
           QStringLiteral("e.exam_kind"), QStringLiteral("e.exam_date"), QStringLiteral("e.full_score")},
          readJoinedExam}});
    return table;
}

} // namespace ScoreRowReader
