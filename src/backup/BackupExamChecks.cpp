/*
 * Decides once per table which column needs a range check, then judges single values as rows are
 * written. The constructor loads the full scores for marks in one query; accepts() looks them up
 * without touching the database and passes everything outside the two checked columns.
 */
#include "backup/BackupExamChecks.h"

#include "storage/SQLiteRow.h"
#include "storage/ScoreRange.h"
#include "storage/StoreDatabase.h"

namespace {

// What a mark whose exam is missing is read against.
constexpr double kFullScoreWithoutExam = 100;

} // namespace

BackupExamChecks::BackupExamChecks(const QString& table)
{
    if (table == QLatin1String("score_exams")) {
        kind_ = Kind::exams;
    } else if (table == QLatin1String("student_scores")) {
        kind_ = Kind::marks;
        const auto exams = db().queryLocked(QStringLiteral("SELECT local_id, full_score FROM score_exams"),
                                            {}, [](const SQLiteRow& row) {
                                                return std::pair{row.text(0), row.doubleValue(1)};
                                            });
        for (const auto& [id, fullScore] : exams) {
            fullScores_.insert(id, fullScore);
        }
    }
}

bool BackupExamChecks::accepts(const QString& column, const SQLiteValue& value, const QJsonObject& row) const
{
    // Only values bound as real numbers are judged; any other kind passes.
    if (kind_ == Kind::none || value.kind() != SQLiteValue::Kind::Real) {
        return true;
    }
    if (kind_ == Kind::exams) {
        return column != QLatin1String("full_score") || ScoreRange::acceptsFullScore(value.realValue());
    }
    if (column != QLatin1String("score")) {
        return true;
    }
    const QString exam = row.value(QStringLiteral("exam_local_id")).toString();
    // A mark of 120 is read against 150 when its exam has that full score, and against 100 when
    // the exam is not in the hash.
    return ScoreRange::accepts(value.realValue(), fullScores_.value(exam, kFullScoreWithoutExam));
}
