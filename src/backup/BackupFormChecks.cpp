#include "backup/BackupFormChecks.h"

#include "seating/SeatingStore.h"
#include "storage/SQLiteRow.h"
#include "storage/ScoreRange.h"
#include "storage/StoreDatabase.h"
#include "storage/StoredNames.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"

#include <QSet>

namespace {

using ValueFault = BackupTableRestore::ValueFault;

// What a mark whose exam is missing is read against.
constexpr double kFullScoreWithoutExam = 100;

QString fieldKey(const QString& table, const QString& column)
{
    return table + QLatin1Char('.') + column;
}

// The names and titles a form refuses to save empty.
bool isRequiredName(const QString& key)
{
    static const QSet<QString> required{"students.name", "students.student_no", "score_exams.title"};
    return required.contains(key);
}

// The days a record's form picks with its date field (or takes as today).
bool isPickedDay(const QString& key)
{
    static const QSet<QString> days{
        "score_exams.exam_date",         "student_attendance.occur_date", "student_behaviors.occur_date",
        "mistake_records.occur_date",    "countdown_records.target_date", "scenery_records.occur_date",
        "homework_assignments.due_date", "swap_changes.from_date",        "work_logs.occur_date",
        "point_entries.occur_date",
    };
    return days.contains(key);
}

bool isTextTooLong(const QString& text, int limit)
{
    // A text holds at least as many UTF-16 units as characters.
    return text.size() > limit && TextCleanup::characterCount(text) > limit;
}

bool isText(const SQLiteValue& value)
{
    return value.kind() == SQLiteValue::Kind::Text || value.kind() == SQLiteValue::Kind::ExactText;
}

} // namespace

BackupFormChecks::BackupFormChecks(const QString& table)
    : table_(table)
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

std::optional<ValueFault> BackupFormChecks::fault(const QString& column, const SQLiteValue& value,
                                                  const QJsonObject& row) const
{
    if (const std::optional<ValueFault> text = textFault(column, value)) {
        return text;
    }
    if (!acceptsNumber(column, value, row)) {
        return ValueFault::outOfRange;
    }
    return std::nullopt;
}

std::optional<ValueFault> BackupFormChecks::textFault(const QString& column, const SQLiteValue& value) const
{
    const QString key = fieldKey(table_, column);
    if (isPickedDay(key)) {
        const bool day = isText(value) && StudentDateFormat::parseDay(value.textValue()).isValid();
        return day || value.kind() == SQLiteValue::Kind::Null ? std::nullopt
                                                              : std::optional(ValueFault::notADate);
    }
    if (!isText(value)) {
        return std::nullopt;
    }
    if (isRequiredName(key) && value.textValue().isEmpty()) {
        return ValueFault::missing;
    }
    const std::optional<int> limit = StoredNames::characterLimit(table_, column);
    if (limit && isTextTooLong(value.textValue(), *limit)) {
        return ValueFault::tooLong;
    }
    return std::nullopt;
}

bool BackupFormChecks::acceptsNumber(const QString& column, const SQLiteValue& value,
                                     const QJsonObject& row) const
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
