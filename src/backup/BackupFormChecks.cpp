#include "backup/BackupFormChecks.h"

#include "seating/SeatingStore.h"
#include "storage/SQLiteRow.h"
#include "storage/ScoreRange.h"
#include "storage/StoreDatabase.h"

namespace {

// What a mark whose exam is missing is read against.
constexpr double kFullScoreWithoutExam = 100;

} // namespace

BackupFormChecks::BackupFormChecks(const QString& table)
{
    if (table == QLatin1String("score_exams")) {
        kind_ = Kind::exams;
    } else if (table == QLatin1String("seating_charts")) {
        kind_ = Kind::seating;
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

bool BackupFormChecks::accepts(const QString& column, const SQLiteValue& value, const QJsonObject& row) const
{
    switch (kind_) {
    case Kind::none:
        return true;
    case Kind::exams:
        return column != QLatin1String("full_score") || value.kind() != SQLiteValue::Kind::Real ||
               ScoreRange::acceptsFullScore(value.realValue());
    case Kind::marks:
        return column != QLatin1String("score") || acceptsMark(value, row);
    case Kind::seating:
        // A plan of a million rows would be laid out seat by seat when it is opened.
        return (column != QLatin1String("row_count") && column != QLatin1String("col_count")) ||
               value.kind() != SQLiteValue::Kind::Int || SeatingStore::acceptsSize(value.intValue());
    }
    return true;
}

bool BackupFormChecks::acceptsMark(const SQLiteValue& value, const QJsonObject& row) const
{
    if (value.kind() != SQLiteValue::Kind::Real) {
        return true;
    }
    const QString exam = row.value(QStringLiteral("exam_local_id")).toString();
    return ScoreRange::accepts(value.realValue(), fullScores_.value(exam, kFullScoreWithoutExam));
}
