/*
 * Turns the checks of the entry forms into rules per column and judges single restored values by
 * them. The constructor resolves each column of one table to a Rule and, for marks, also loads the
 * full scores of the exams. fault() then looks up the column's rule, runs the text checks first
 * and the number checks second, and returns the first reason it finds. Nothing is written here:
 * what a fault leads to is up to the caller. An object serves one table only, and its full scores
 * are as old as its construction.
 */
#include "backup/BackupFormChecks.h"

#include "seating/SeatingStore.h"
#include "storage/ClockTime.h"
#include "storage/SQLiteRow.h"
#include "storage/ScoreRange.h"
#include "storage/StoreDatabase.h"
#include "storage/StoredNames.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"

#include <QSet>

namespace {

using ValueFault = BackupTableRestore::ValueFault;

// The names and titles a store refuses to save empty.
bool isRequiredName(const QString& key)
{
    // The keys are spelled "table.column", as ruleFor() builds them. A misspelled key raises no
    // error; its column simply goes without this check.
    static const QSet<QString> required{
        "school_classes.name",
        "students.name",
        "students.student_no",
        "score_exams.title",
        "attendance_kinds.title",
        "timetable_boards.title",
        "timetable_periods.title",
        "teacher_todos.title",
        "seating_charts.title",
        "grade_custom_subjects.name",
        "grade_custom_exam_kinds.name",
        "countdown_records.title",
        "class_committee.name",
        "homework_assignments.title",
        "comment_bank_categories.title",
        "duty_groups.title",
        "duty_roles.title",
        "point_rules.title",
        "point_entries.title",
        "student_custom_fields.title",
    };
    return required.contains(key);
}

// The days a record's form picks with its date field (or takes as today).
bool isPickedDay(const QString& key)
{
    // An empty text gets no exemption for these columns, unlike the optional days below: it has to
    // parse like any other text.
    static const QSet<QString> days{
        "score_exams.exam_date",         "student_attendance.occur_date", "student_behaviors.occur_date",
        "mistake_records.occur_date",    "countdown_records.target_date", "scenery_records.occur_date",
        "homework_assignments.due_date", "swap_changes.from_date",        "work_logs.occur_date",
        "point_entries.occur_date",      "duty_settings.anchor_date",
    };
    return days.contains(key);
}

// The days a form may leave blank: a birthday, a term's first day, the day
// a lesson moves to.
bool isOptionalDay(const QString& key)
{
    static const QSet<QString> days{
        "students.birthday",
        "timetable_settings.term_start_date",
        "timetable_boards.term_start_date",
        "swap_changes.to_date",
    };
    return days.contains(key);
}

bool isClockTime(const QString& key)
{
    return key == QLatin1String("timetable_periods.start_time") ||
           key == QLatin1String("timetable_periods.end_time");
}

// The unit count is asked first because it costs nothing. With a limit of 20, a text of 20 units
// passes without being counted, while 15 emoji of two units each make 30 units, so the character
// count decides.
bool isTextTooLong(const QString& text, int limit)
{
    // A text holds at least as many UTF-16 units as characters.
    return text.size() > limit && TextCleanup::characterCount(text) > limit;
}

bool isText(const SQLiteValue& value)
{
    return value.kind() == SQLiteValue::Kind::Text || value.kind() == SQLiteValue::Kind::ExactText;
}

bool isNull(const SQLiteValue& value)
{
    return value.kind() == SQLiteValue::Kind::Null;
}

// The kind is tested first, so a number or a null is never read as a text here.
bool isDay(const SQLiteValue& value)
{
    return isText(value) && StudentDateFormat::parseDay(value.textValue()).isValid();
}

} // namespace

BackupFormChecks::BackupFormChecks(const QString& table, const QStringList& columns,
                                   const QStringList& keyColumns)
{
    for (const QString& column : columns) {
        const Rule rule = ruleFor(table, column, keyColumns.contains(column));
        // A rule with none of these set would let everything pass, so it is not kept; fault()
        // takes a column without a rule as one with nothing to check.
        if (rule.text || rule.fullScore || rule.mark || rule.seatingSize) {
            rules_.insert(column, rule);
        }
    }
    // Read once into a hash, so that each mark costs a lookup and not a query.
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

// The flags are independent and may add up: a key column that is also a required title is checked
// as both. Names are compared exactly, including case.
BackupFormChecks::Rule BackupFormChecks::ruleFor(const QString& table, const QString& column, bool key)
{
    const QString name = table + QLatin1Char('.') + column;
    Rule rule;
    rule.identifier = key || column == QLatin1String("owner_user_id");
    rule.day = isPickedDay(name);
    rule.optionalDay = isOptionalDay(name);
    rule.clockTime = isClockTime(name);
    rule.required = isRequiredName(name);
    rule.characterLimit = StoredNames::characterLimit(table, column);
    // Sums up the text checks for the constructor. A new text check has to be added here as well,
    // or a column with that check alone would be dropped before fault() could see it.
    rule.text = rule.identifier || rule.day || rule.optionalDay || rule.clockTime || rule.required ||
                rule.characterLimit.has_value();
    rule.fullScore = name == QLatin1String("score_exams.full_score");
    rule.mark = name == QLatin1String("student_scores.score");
    // A plan of a million rows would be laid out seat by seat when it is opened.
    rule.seatingSize = name == QLatin1String("seating_charts.row_count") ||
                       name == QLatin1String("seating_charts.col_count");
    return rule;
}

// `row` matters for marks only, whose range depends on the exam the row names. A value that fails
// both a text and a number check is reported for the text.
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

// The order decides which reason is given: an empty required day is reported as missing, not as a
// bad date.
std::optional<ValueFault> BackupFormChecks::textFault(const Rule& rule, const SQLiteValue& value)
{
    if ((rule.identifier || rule.required) &&
        (isNull(value) || (isText(value) && value.textValue().isEmpty()))) {
        return ValueFault::missing;
    }
    // A null passes the day and time checks; only keys and required names refuse it here.
    if (rule.day && !isNull(value) && !isDay(value)) {
        return ValueFault::notADate;
    }
    // A blank may be a null or an empty text. Anything else has to be a valid day.
    if (rule.optionalDay && !isNull(value) && !(isText(value) && value.textValue().isEmpty()) &&
        !isDay(value)) {
        return ValueFault::notADate;
    }
    if (rule.clockTime && !isNull(value) && !(isText(value) && ClockTime::isValid(value.textValue()))) {
        return ValueFault::notATime;
    }
    // Comes last, so a text that is both malformed and too long is reported as malformed.
    if (rule.characterLimit && isText(value) && isTextTooLong(value.textValue(), *rule.characterLimit)) {
        return ValueFault::tooLong;
    }
    return std::nullopt;
}

// Each of the three flags belongs to different column names, so at most one is set and the early
// returns skip no other check.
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

// The limit belongs to the exam and not to the column: the same mark of 110 is held against 100 in
// one exam and against 150 in another.
bool BackupFormChecks::acceptsMark(const SQLiteValue& value, const QJsonObject& row) const
{
    // A mark of an exam that is nowhere is refused for its link (BackupRowLinks).
    const auto exam = fullScores_.constFind(row.value(QStringLiteral("exam_local_id")).toString());
    if (value.kind() != SQLiteValue::Kind::Real || exam == fullScores_.cend()) {
        return true;
    }
    return ScoreRange::accepts(value.realValue(), *exam);
}
