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

BackupFormChecks::BackupFormChecks(const QString& table, const QStringList& columns)
{
    for (const QString& column : columns) {
        const QString key = table + QLatin1Char('.') + column;
        Rule rule;
        rule.day = isPickedDay(key);
        rule.required = isRequiredName(key);
        rule.characterLimit = StoredNames::characterLimit(table, column);
        rule.fullScore = key == QLatin1String("score_exams.full_score");
        rule.mark = key == QLatin1String("student_scores.score");
        // A plan of a million rows would be laid out seat by seat when it is opened.
        rule.seatingSize = key == QLatin1String("seating_charts.row_count") ||
                           key == QLatin1String("seating_charts.col_count");
        if (rule.day || rule.required || rule.characterLimit || rule.fullScore || rule.mark ||
            rule.seatingSize) {
            rules_.insert(column, rule);
        }
    }
    if (table == QLatin1String("student_scores")) {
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
    const auto rule = rules_.constFind(column);
    if (rule == rules_.cend()) {
        return std::nullopt;
    }
    if (const std::optional<ValueFault> text = textFault(*rule, value)) {
        return text;
    }
    if (!acceptsNumber(*rule, value, row)) {
        return ValueFault::outOfRange;
    }
    return std::nullopt;
}

std::optional<ValueFault> BackupFormChecks::textFault(const Rule& rule, const SQLiteValue& value)
{
    if (rule.day) {
        const bool day = isText(value) && StudentDateFormat::parseDay(value.textValue()).isValid();
        return day || value.kind() == SQLiteValue::Kind::Null ? std::nullopt
                                                              : std::optional(ValueFault::notADate);
    }
    if (!isText(value)) {
        return std::nullopt;
    }
    if (rule.required && value.textValue().isEmpty()) {
        return ValueFault::missing;
    }
    if (rule.characterLimit && isTextTooLong(value.textValue(), *rule.characterLimit)) {
        return ValueFault::tooLong;
    }
    return std::nullopt;
}

bool BackupFormChecks::acceptsNumber(const Rule& rule, const SQLiteValue& value, const QJsonObject& row) const
{
    if (rule.fullScore) {
        return value.kind() != SQLiteValue::Kind::Real || ScoreRange::acceptsFullScore(value.realValue());
    }
    if (rule.mark) {
        return acceptsMark(value, row);
    }
    if (rule.seatingSize) {
        return value.kind() != SQLiteValue::Kind::Int || SeatingStore::acceptsSize(value.intValue());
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
