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

const RecordColumns<ScoreExam>& examTable()
{
    // Sub-selects walk the live-score index exam by exam; a joined GROUP BY
    // would sort every score of the class first.
    static const auto table =
        RecordColumns<ScoreExam>()
            .add(QStringLiteral("e.local_id"), &ScoreExam::localId)
            .add(QStringLiteral("e.server_id"), &ScoreExam::serverId)
            .add(QStringLiteral("e.owner_user_id"), &ScoreExam::ownerUserId)
            .add(QStringLiteral("e.title"), &ScoreExam::title)
            .custom(QStringLiteral("e.subject"),
                    [](ScoreExam& exam, const SQLiteRow& row, int column) { exam.subject = subjectOf(row, column); })
            .custom(QStringLiteral("e.exam_kind"),
                    [](ScoreExam& exam, const SQLiteRow& row, int column) { exam.examKind = ExamKind(row.text(column)); })
            .add(QStringLiteral("e.exam_date"), &ScoreExam::examDate)
            .add(QStringLiteral("e.full_score"), &ScoreExam::fullScore)
            .add(QStringLiteral("e.note"), &ScoreExam::note)
            .bookkeeping(SyncStatus::PendingCreate, QStringLiteral("e"))
            .add(QStringLiteral("(SELECT COUNT(*) FROM student_scores s WHERE s.exam_local_id = e.local_id AND "
                                "s.deleted_at IS NULL)"),
                 &ScoreExam::enteredCount)
            .add(QStringLiteral("(SELECT AVG(s.score) FROM student_scores s WHERE s.exam_local_id = e.local_id AND "
                                "s.deleted_at IS NULL)"),
                 &ScoreExam::averageScore);
    return table;
}

const RecordColumns<StudentScore>& scoreTable()
{
    static const auto table =
        RecordColumns<StudentScore>()
            .add(QStringLiteral("s.local_id"), &StudentScore::localId)
            .add(QStringLiteral("s.server_id"), &StudentScore::serverId)
            .add(QStringLiteral("s.exam_local_id"), &StudentScore::examLocalId)
            .add(QStringLiteral("s.student_local_id"), &StudentScore::studentLocalId)
            .add(QStringLiteral("s.owner_user_id"), &StudentScore::ownerUserId)
            .add(QStringLiteral("s.score"), &StudentScore::score)
            .add(QStringLiteral("s.comment"), &StudentScore::comment)
            .bookkeeping(SyncStatus::PendingCreate, QStringLiteral("s"))
            .custom(QStringList{QStringLiteral("e.local_id"), QStringLiteral("e.title"), QStringLiteral("e.subject"),
                                QStringLiteral("e.exam_kind"), QStringLiteral("e.exam_date"),
                                QStringLiteral("e.full_score")},
                    readJoinedExam);
    return table;
}

} // namespace

namespace ScoreRowReader {

QString examColumns()
{
    return examTable().selectList();
}

QString scoreColumns()
{
    return scoreTable().selectList();
}

ScoreExam mapExam(const SQLiteRow& row)
{
    return examTable().read(row);
}

StudentScore mapScore(const SQLiteRow& row)
{
    return scoreTable().read(row);
}

} // namespace ScoreRowReader
