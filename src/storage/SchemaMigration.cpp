/*
 * Applies a fixed list of schema steps to a database and then records the schema version. The list
 * is plain data built at compile time; run() walks it in order and runStep() turns each entry into
 * SQL, taking tables and indexes from DatabaseSchema and building column additions and index drops
 * itself. The stored version is not consulted first, so every step has to be repeatable. Order
 * matters: a table comes before the columns added to it, schema_meta comes first and its version
 * row is written last.
 */
#include "storage/SchemaMigration.h"

#include "storage/DatabaseSchema.h"
#include "storage/SQLiteDatabase.h"

#include <array>
#include <exception>

namespace {

// The kind decides which SQL runStep() runs and which engine error, if any, it accepts.
enum class StepKind { Table, Index, AddColumn, DropIndex };

// The pointers refer to string literals, so a step owns nothing and the whole list can be
// constexpr.
struct Step {
    StepKind kind;
    // The table for Table and AddColumn, the index for Index and DropIndex.
    const char* name;
    // This and the declaration are set for AddColumn only and stay null for the other kinds.
    const char* column = nullptr;
    const char* declaration = nullptr;
};

constexpr Step table(const char* name)
{
    return {StepKind::Table, name};
}
constexpr Step index(const char* name)
{
    return {StepKind::Index, name};
}
// The declaration is everything that follows the column name. SQLite refuses to add a NOT NULL
// column without a non-null default to a table that has rows, so a NOT NULL addition needs its
// DEFAULT.
constexpr Step add(const char* tableName, const char* column, const char* declaration)
{
    return {StepKind::AddColumn, tableName, column, declaration};
}
// Meant to stand right before an index step of the same name: the index is then built afresh from
// the current definition even when the file already has one by that name.
constexpr Step drop(const char* name)
{
    return {StepKind::DropIndex, name};
}

// The whole run, in order. Column additions declare exactly what a new table
// declares, except work_logs.attachments, which older files gain as nullable.
constexpr std::array steps{
    table("schema_meta"),
    table("students"), table("student_guardians"), table("student_health"), table("student_residence"),
    index("idx_students_server_id"), index("idx_students_owner_no"), index("idx_students_owner"),
    index("idx_guardians_student"),
    table("student_attendance"), index("idx_attendance_student_date"), index("idx_attendance_active_day"),
    index("idx_attendance_owner_date"),
    table("attendance_kinds"), index("idx_attendance_kinds_owner_code"), index("idx_attendance_kinds_owner"),
    table("score_exams"), table("student_scores"), index("idx_exams_owner_date"), index("idx_scores_student"),
    index("idx_scores_active"),
    table("student_behaviors"), index("idx_behaviors_student_date"), index("idx_behaviors_owner_date"),
    table("timetable_settings"),
    add("timetable_settings", "term_start_date", "TEXT NOT NULL DEFAULT ''"),
    add("timetable_settings", "total_weeks", "INTEGER NOT NULL DEFAULT 20"),
    add("timetable_settings", "current_week_override", "INTEGER NOT NULL DEFAULT 0"),
    table("timetable_periods"), index("idx_timetable_periods_owner"),
    table("timetable_lessons"),
    add("timetable_lessons", "week_rule", "TEXT NOT NULL DEFAULT 'every'"),
    add("timetable_lessons", "week_custom", "TEXT"),
    add("timetable_lessons", "color_hex", "INTEGER NOT NULL DEFAULT 0"),
    add("timetable_periods", "color_hex", "INTEGER NOT NULL DEFAULT 0"),
    add("timetable_periods", "board_local_id", "TEXT NOT NULL DEFAULT ''"),
    add("timetable_lessons", "board_local_id", "TEXT NOT NULL DEFAULT ''"),
    table("timetable_boards"), index("idx_timetable_boards_owner"),
    drop("idx_timetable_periods_board"), index("idx_timetable_periods_board"),
    index("idx_timetable_lessons_owner"),
    drop("idx_timetable_lessons_slot"), index("idx_timetable_lessons_slot"),
    table("teacher_todos"), index("idx_todos_owner"),
    add("teacher_todos", "calendar_sync", "INTEGER NOT NULL DEFAULT 0"),
    table("seating_charts"), index("idx_seating_charts_owner"), table("seating_seats"),
    index("idx_seating_seats_slot"), table("seating_avoid_pairs"), index("idx_seating_avoid_owner"),
    table("grade_custom_subjects"), index("idx_grade_custom_owner"), table("grade_custom_exam_kinds"),
    index("idx_grade_custom_exam_kinds_owner"),
    table("student_comments"), index("idx_student_comments_unique"), index("idx_student_comments_owner"),
    table("school_classes"),
    table("mistake_records"), index("idx_mistake_owner"), index("idx_mistake_student"),
    add("mistake_records", "photos", "TEXT NOT NULL DEFAULT '[]'"),
    table("countdown_records"), index("idx_countdown_owner"),
    table("scenery_records"), index("idx_scenery_owner"), table("class_build_profile"), table("class_committee"),
    add("class_committee", "role_title", "TEXT"), index("idx_committee_owner"),
    table("homework_assignments"), index("idx_homework_assign_owner"), table("homework_checks"),
    index("idx_homework_check_assign"),
    table("comment_bank_categories"), index("idx_comment_bank_cat_owner"), table("comment_bank_snippets"),
    index("idx_comment_bank_snip_owner"), table("comment_bank_hidden"),
    table("swap_changes"), index("idx_swap_owner_date"),
    add("swap_changes", "from_label", "TEXT"), add("swap_changes", "to_label", "TEXT"),
    table("duty_settings"), add("duty_settings", "schedule_mode", "TEXT NOT NULL DEFAULT 'group_rotate'"),
    table("duty_groups"), index("idx_duty_groups_owner"), table("duty_members"), index("idx_duty_members_group"),
    table("duty_roles"), index("idx_duty_roles_owner"),
    table("work_logs"), index("idx_work_logs_owner"),
    add("work_logs", "attachments", "TEXT"),
    add("work_logs", "signature_path", "TEXT"),
    add("work_logs", "student_signatures", "TEXT NOT NULL DEFAULT '{}'"),
    table("point_settings"),
    add("point_settings", "show_tier", "INTEGER NOT NULL DEFAULT 0"),
    add("point_settings", "show_pet", "INTEGER NOT NULL DEFAULT 0"),
    add("point_settings", "pet_species", "TEXT NOT NULL DEFAULT 'dragon'"),
    table("point_student_pets"), index("idx_point_student_pets_owner"), table("point_rules"),
    index("idx_point_rules_owner"), table("point_entries"), index("idx_point_entries_owner"),
    table("student_custom_fields"), index("idx_student_custom_fields_owner_title"),
    index("idx_student_custom_fields_owner"), table("student_custom_values"),
    index("idx_student_custom_values_student_field"), index("idx_student_custom_values_student"),
};

// Stops the build when an entry is added or lost without the count being changed too.
static_assert(steps.size() == 115);

// Runs a statement whose only acceptable failure is the one named by `expected`
// (the engine's answer when the change is already in place).
void runTolerating(SQLiteDatabase& db, const QString& sql, const QString& expected)
{
    try {
        db.execute(sql);
    } catch (const SQLiteError& error) {
        // SQLite reports a repeated column under its general error code, so the message text is
        // what tells it from a real failure. Any other error goes on to the caller unchanged.
        if (!error.message().contains(expected, Qt::CaseInsensitive)) {
            throw;
        }
    }
}

void runStep(SQLiteDatabase& db, const Step& step)
{
    const QString name = QString::fromLatin1(step.name);
    switch (step.kind) {
    case StepKind::Table:
        // No error is tolerated for tables and indexes, so the SQL from DatabaseSchema must itself
        // accept one that already exists.
        db.execute(DatabaseSchema::createTableSql(name));
        break;
    case StepKind::Index:
        db.execute(DatabaseSchema::createIndexSql(name));
        break;
    case StepKind::AddColumn:
        // For example, add("swap_changes", "to_label", "TEXT") becomes "ALTER TABLE swap_changes
        // ADD COLUMN to_label TEXT". SQLite has no IF NOT EXISTS for columns, so a file that has
        // the column answers with an error, which counts as done. The three texts go into one
        // arg() call, so a percent sign in one of them is not taken for a placeholder.
        runTolerating(db,
                      QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                          .arg(name, QString::fromLatin1(step.column), QString::fromLatin1(step.declaration)),
                      QStringLiteral("duplicate column name"));
        break;
    case StepKind::DropIndex:
        runTolerating(db, QStringLiteral("DROP INDEX IF EXISTS %1").arg(name), QStringLiteral("no such index"));
        break;
    }
}

// Reached only after every step has succeeded, so a run that stops halfway leaves the earlier
// version row, if any, as it was.
void writeVersion(SQLiteDatabase& db)
{
    db.execute(QStringLiteral("INSERT OR REPLACE INTO schema_meta (key, value) VALUES (?, ?)"),
               {SQLiteValue::text("version"), SQLiteValue::text(QString::number(DatabaseSchema::version))});
}

} // namespace

namespace SchemaMigration {

void run(SQLiteDatabase& db)
{
    // One transaction saves a disk sync per statement. A failure is kept and the
    // steps before it are committed all the same, as if each had run alone.
    std::exception_ptr failure;
    try {
        // Catching inside the lambda lets it return normally, which is what leads to a commit
        // instead of a rollback. Only SQLiteError is held back this way; any other exception
        // leaves the lambda.
        db.transaction([&] {
            try {
                for (const Step& step : steps) {
                    runStep(db, step);
                }
                writeVersion(db);
            } catch (const SQLiteError&) {
                // Leaving the loop by exception also skips the remaining steps and the version.
                // The pointer keeps the original error alive beyond this handler.
                failure = std::current_exception();
            }
        });
    } catch (const SQLiteError&) {
        // The engine may have ended the transaction itself; the step's error is the one to report.
        if (failure) {
            std::rethrow_exception(failure);
        }
        // With no step error kept, the error came from the transaction itself, such as a failed
        // commit.
        throw;
    }
    // The transaction ended normally although a step failed, so the caller still has to be told.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace SchemaMigration
