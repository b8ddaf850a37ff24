/*
 * Describes the database's tables and indexes in two constant arrays and turns their rows into SQL
 * text on request. It runs no SQL itself: a caller takes the names from tableNames() and
 * indexNames(), passes each to the matching create function and executes the result. Tables have
 * to be created before the indexes that refer to them. The statements leave existing objects
 * alone, so running them again is harmless, but editing a row here does not change a table or
 * index that a database already has.
 */
#include "storage/DatabaseSchema.h"

#include <QSet>
#include <array>

namespace {

// The shared closing columns of synchronised records. This has to be a macro holding string
// literals, because the compiler joins only adjacent literals into one body. It has no comma at
// either end: a row supplies the ", " before it and, when foreign keys or further columns follow,
// the one after it. A null deleted_at marks a live row, which the partial unique indexes below
// rely on. A column added here reaches the CREATE text of every table that uses the macro, but not
// tables that already exist.
#define RECORD_TAIL                                                                                                    \
    "created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL, deleted_at INTEGER, sync_status TEXT NOT NULL, "       \
    "sync_version INTEGER NOT NULL DEFAULT 0"

// One table as a name and the text between the parentheses of its CREATE TABLE statement. Both
// pointers refer to string literals, which live as long as the program, so nothing has to be freed
// and the array can be built at compile time.
struct Definition {
    // Plain ASCII, because lookups and output read it as Latin-1.
    const char* name;
    // Columns first, then table constraints such as FOREIGN KEY, without the outer parentheses.
    // The text is UTF-8, since the default of students.ethnicity is Chinese. Only the references
    // spelled out here are known to the database: student_scores declares its student as a foreign
    // key, while teacher_todos and point_entries merely store the student's id, so the database
    // itself does not reject an id there that matches no student.
    const char* body;
};

// Tables in creation order: the column lists, keys, defaults and references.
constexpr std::array tables{
    Definition{"schema_meta", "key TEXT PRIMARY KEY, value TEXT NOT NULL"},
    Definition{"students",
               "local_id TEXT PRIMARY KEY, server_id TEXT, owner_user_id TEXT NOT NULL, name TEXT NOT NULL, "
               "gender TEXT NOT NULL, student_no TEXT NOT NULL, birthday TEXT, "
               "ethnicity TEXT NOT NULL DEFAULT '汉族', id_card TEXT, phone TEXT, home_address TEXT, "
               "family_situations TEXT, family_note TEXT, " RECORD_TAIL},
    Definition{"student_guardians",
               "local_id TEXT PRIMARY KEY, server_id TEXT, student_local_id TEXT NOT NULL, name TEXT NOT NULL, "
               "phone TEXT NOT NULL, relation TEXT NOT NULL, sort_order INTEGER NOT NULL DEFAULT 0, " RECORD_TAIL
               ", FOREIGN KEY (student_local_id) REFERENCES students(local_id)"},
    Definition{"student_health",
               "local_id TEXT PRIMARY KEY, server_id TEXT, student_local_id TEXT NOT NULL UNIQUE, blood_type TEXT, "
               "allergies TEXT, chronic_diseases TEXT, notes TEXT, " RECORD_TAIL
               ", FOREIGN KEY (student_local_id) REFERENCES students(local_id)"},
    Definition{"student_residence",
               "local_id TEXT PRIMARY KEY, server_id TEXT, student_local_id TEXT NOT NULL UNIQUE, "
               "residence_type TEXT, dorm_building TEXT, dorm_room TEXT, bed_no TEXT, meals_at_school TEXT, "
               "evening_study TEXT, commute_mode TEXT, notes TEXT, " RECORD_TAIL
               ", FOREIGN KEY (student_local_id) REFERENCES students(local_id)"},
    Definition{"student_attendance",
               "local_id TEXT PRIMARY KEY, server_id TEXT, student_local_id TEXT NOT NULL, "
               "owner_user_id TEXT NOT NULL, occur_date TEXT NOT NULL, kind TEXT NOT NULL, note TEXT, " RECORD_TAIL
               ", FOREIGN KEY (student_local_id) REFERENCES students(local_id)"},
    Definition{"attendance_kinds",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, code TEXT NOT NULL, title TEXT NOT NULL, "
               "color_hex INTEGER NOT NULL, sort_order INTEGER NOT NULL DEFAULT 0, "
               "is_builtin INTEGER NOT NULL DEFAULT 0, " RECORD_TAIL},
    Definition{"score_exams",
               "local_id TEXT PRIMARY KEY, server_id TEXT, owner_user_id TEXT NOT NULL, title TEXT NOT NULL, "
               "subject TEXT NOT NULL, exam_kind TEXT NOT NULL, exam_date TEXT NOT NULL, "
               "full_score REAL NOT NULL DEFAULT 100, note TEXT, " RECORD_TAIL},
    Definition{"student_scores",
               "local_id TEXT PRIMARY KEY, server_id TEXT, exam_local_id TEXT NOT NULL, "
               "student_local_id TEXT NOT NULL, owner_user_id TEXT NOT NULL, score REAL NOT NULL, comment TEXT, "
               RECORD_TAIL ", FOREIGN KEY (exam_local_id) REFERENCES score_exams(local_id), "
               "FOREIGN KEY (student_local_id) REFERENCES students(local_id)"},
    Definition{"student_behaviors",
               "local_id TEXT PRIMARY KEY, server_id TEXT, student_local_id TEXT NOT NULL, "
               "owner_user_id TEXT NOT NULL, occur_date TEXT NOT NULL, kind TEXT NOT NULL, content TEXT NOT NULL, "
               RECORD_TAIL ", FOREIGN KEY (student_local_id) REFERENCES students(local_id)"},
    Definition{"timetable_settings",
               "owner_user_id TEXT PRIMARY KEY, weekday_count INTEGER NOT NULL DEFAULT 5, "
               "term_start_date TEXT NOT NULL DEFAULT '', total_weeks INTEGER NOT NULL DEFAULT 20, "
               "current_week_override INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT NULL"},
    Definition{"timetable_periods",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, board_local_id TEXT NOT NULL DEFAULT '', "
               "sort_order INTEGER NOT NULL, title TEXT NOT NULL, start_time TEXT NOT NULL, end_time TEXT NOT NULL, "
               "color_hex INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL"},
    Definition{"timetable_lessons",
               "local_id TEXT PRIMARY KEY, server_id TEXT, owner_user_id TEXT NOT NULL, "
               "board_local_id TEXT NOT NULL DEFAULT '', weekday INTEGER NOT NULL, period_local_id TEXT NOT NULL, "
               "subject TEXT NOT NULL, classroom TEXT, teacher TEXT, note TEXT, "
               "week_rule TEXT NOT NULL DEFAULT 'every', week_custom TEXT, color_hex INTEGER NOT NULL DEFAULT 0, "
               RECORD_TAIL ", FOREIGN KEY (period_local_id) REFERENCES timetable_periods(local_id)"},
    Definition{"timetable_boards",
               "local_id TEXT PRIMARY KEY, server_id TEXT, owner_user_id TEXT NOT NULL, title TEXT NOT NULL, "
               "kind TEXT NOT NULL DEFAULT 'custom', sort_order INTEGER NOT NULL DEFAULT 0, "
               "is_current INTEGER NOT NULL DEFAULT 0, weekday_count INTEGER NOT NULL DEFAULT 5, "
               "term_start_date TEXT NOT NULL DEFAULT '', total_weeks INTEGER NOT NULL DEFAULT 20, "
               "current_week_override INTEGER NOT NULL DEFAULT 0, " RECORD_TAIL},
    Definition{"teacher_todos",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, title TEXT NOT NULL, kind TEXT NOT NULL, "
               "note TEXT, student_local_id TEXT, due_at INTEGER, remind TEXT NOT NULL DEFAULT 'none', "
               "repeat_rule TEXT NOT NULL DEFAULT 'none', calendar_sync INTEGER NOT NULL DEFAULT 0, "
               "is_urgent INTEGER NOT NULL DEFAULT 0, completed_at INTEGER, " RECORD_TAIL},
    Definition{"seating_charts",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, title TEXT NOT NULL, "
               "row_count INTEGER NOT NULL, col_count INTEGER NOT NULL, aisles TEXT, note TEXT, "
               "is_current INTEGER NOT NULL DEFAULT 0, " RECORD_TAIL},
    Definition{"seating_seats",
               "local_id TEXT PRIMARY KEY, chart_local_id TEXT NOT NULL, row_index INTEGER NOT NULL, "
               "col_index INTEGER NOT NULL, student_local_id TEXT, is_blocked INTEGER NOT NULL DEFAULT 0"},
    Definition{"seating_avoid_pairs",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, student_a TEXT NOT NULL, "
               "student_b TEXT NOT NULL, created_at INTEGER NOT NULL"},
    Definition{"grade_custom_subjects",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, name TEXT NOT NULL, "
               "created_at INTEGER NOT NULL"},
    Definition{"grade_custom_exam_kinds",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, name TEXT NOT NULL, "
               "created_at INTEGER NOT NULL"},
    Definition{"student_comments",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, student_local_id TEXT NOT NULL, "
               "kind TEXT NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL, source TEXT NOT NULL, "
               "created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL"},
    Definition{"school_classes",
               "local_id TEXT PRIMARY KEY, name TEXT NOT NULL, note TEXT, created_at INTEGER NOT NULL, "
               "updated_at INTEGER NOT NULL"},
    Definition{"mistake_records",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, student_local_id TEXT, "
               "subject TEXT NOT NULL, title TEXT NOT NULL, source TEXT NOT NULL, wrong_type TEXT NOT NULL, "
               "note TEXT, occur_date TEXT NOT NULL, photos TEXT NOT NULL DEFAULT '[]', mastered_at INTEGER, "
               RECORD_TAIL},
    Definition{"countdown_records",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, title TEXT NOT NULL, kind TEXT NOT NULL, "
               "target_date TEXT NOT NULL, repeats_yearly INTEGER NOT NULL DEFAULT 0, "
               "pinned INTEGER NOT NULL DEFAULT 0, note TEXT, student_local_id TEXT, " RECORD_TAIL},
    Definition{"scenery_records",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, album TEXT NOT NULL, title TEXT NOT NULL, "
               "note TEXT, occur_date TEXT NOT NULL, photos TEXT NOT NULL DEFAULT '[]', " RECORD_TAIL},
    Definition{"class_build_profile",
               "owner_user_id TEXT PRIMARY KEY, motto TEXT, goal TEXT, rules TEXT, style TEXT, "
               "updated_at INTEGER NOT NULL"},
    Definition{"class_committee",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, role TEXT NOT NULL, role_title TEXT, "
               "student_local_id TEXT, name TEXT NOT NULL, sort_order INTEGER NOT NULL DEFAULT 0, " RECORD_TAIL},
    Definition{"homework_assignments",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, subject TEXT NOT NULL, "
               "title TEXT NOT NULL, due_date TEXT NOT NULL, note TEXT, " RECORD_TAIL},
    Definition{"homework_checks",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, assignment_local_id TEXT NOT NULL, "
               "student_local_id TEXT NOT NULL, status TEXT NOT NULL, note TEXT, " RECORD_TAIL},
    Definition{"comment_bank_categories",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, title TEXT NOT NULL, "
               "sort_order INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL, deleted_at INTEGER"},
    Definition{"comment_bank_snippets",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, category_id TEXT NOT NULL, "
               "text TEXT NOT NULL, created_at INTEGER NOT NULL, deleted_at INTEGER"},
    Definition{"comment_bank_hidden",
               "owner_user_id TEXT NOT NULL, snippet_key TEXT NOT NULL, PRIMARY KEY (owner_user_id, snippet_key)"},
    Definition{"swap_changes",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, kind TEXT NOT NULL, "
               "from_date TEXT NOT NULL, from_period_id TEXT NOT NULL, to_date TEXT, to_period_id TEXT, "
               "cover_subject TEXT, cover_teacher TEXT, reason TEXT, applied_weekly_at INTEGER, " RECORD_TAIL
               ", from_label TEXT, to_label TEXT"},
    Definition{"duty_settings",
               "owner_user_id TEXT PRIMARY KEY, rotate_offset INTEGER NOT NULL DEFAULT 0, "
               "auto_by_day INTEGER NOT NULL DEFAULT 1, anchor_date TEXT NOT NULL, "
               "schedule_mode TEXT NOT NULL DEFAULT 'group_rotate', updated_at INTEGER NOT NULL"},
    Definition{"duty_groups",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, title TEXT NOT NULL, "
               "sort_order INTEGER NOT NULL DEFAULT 0, " RECORD_TAIL},
    Definition{"duty_members",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, group_local_id TEXT NOT NULL, "
               "student_local_id TEXT NOT NULL, sort_order INTEGER NOT NULL DEFAULT 0, " RECORD_TAIL},
    Definition{"duty_roles",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, title TEXT NOT NULL, "
               "is_leader INTEGER NOT NULL DEFAULT 0, sort_order INTEGER NOT NULL DEFAULT 0, " RECORD_TAIL},
    Definition{"work_logs",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, kind TEXT NOT NULL, title TEXT NOT NULL, "
               "body TEXT NOT NULL, occur_date TEXT NOT NULL, place TEXT, duration_minutes INTEGER, "
               "student_local_id TEXT, attachments TEXT NOT NULL DEFAULT '[]', signature_path TEXT, "
               "student_signatures TEXT NOT NULL DEFAULT '{}', " RECORD_TAIL},
    Definition{"point_settings",
               "owner_user_id TEXT PRIMARY KEY, show_leaderboard INTEGER NOT NULL DEFAULT 1, "
               "floor_zero INTEGER NOT NULL DEFAULT 1, show_tier INTEGER NOT NULL DEFAULT 0, "
               "show_pet INTEGER NOT NULL DEFAULT 0, pet_species TEXT NOT NULL DEFAULT 'dragon', "
               "updated_at INTEGER NOT NULL"},
    Definition{"point_student_pets",
               "owner_user_id TEXT NOT NULL, student_local_id TEXT NOT NULL, pet_species TEXT NOT NULL, "
               "updated_at INTEGER NOT NULL, PRIMARY KEY (owner_user_id, student_local_id)"},
    Definition{"point_rules",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, title TEXT NOT NULL, "
               "delta INTEGER NOT NULL, sort_order INTEGER NOT NULL DEFAULT 0, "
               "is_builtin INTEGER NOT NULL DEFAULT 0, " RECORD_TAIL},
    Definition{"point_entries",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, student_local_id TEXT NOT NULL, "
               "rule_local_id TEXT, title TEXT NOT NULL, delta INTEGER NOT NULL, occur_date TEXT NOT NULL, "
               "note TEXT, " RECORD_TAIL},
    Definition{"student_custom_fields",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, title TEXT NOT NULL, "
               "sort_order INTEGER NOT NULL DEFAULT 0, " RECORD_TAIL},
    Definition{"student_custom_values",
               "local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, student_local_id TEXT NOT NULL, "
               "field_local_id TEXT NOT NULL, value TEXT NOT NULL DEFAULT '', " RECORD_TAIL
               ", FOREIGN KEY (student_local_id) REFERENCES students(local_id), "
               "FOREIGN KEY (field_local_id) REFERENCES student_custom_fields(local_id)"},
};

#undef RECORD_TAIL

// Indexes in the order the migration creates them: "UNIQUE " prefix, table,
// columns and the partial condition where there is one.
struct IndexDefinition {
    // Serves as the lookup key of createIndexSql() and as the index's name in the database. It has
    // to be unique among the rows, because the lookup stops at the first match and a second row
    // with the same name would never be created.
    const char* name;
    // When set, the database refuses a second row with the same column values. With a `where`
    // condition this holds only among the rows that meet the condition.
    bool unique;
    // Has to name a row of `tables`. The compiler does not compare the two arrays, so a
    // misspelling shows up only when the statement is executed.
    const char* table;
    // Comma-separated, and the order matters: an index helps a search that fixes its leading
    // columns. That is why scores have two with the same pair reversed, idx_scores_student for a
    // student's scores and idx_scores_active for an exam's.
    const char* columns;
    // The condition without the word WHERE, or null when the index covers every row of the table.
    const char* where;
};

// Besides speeding up searches, the unique rows enforce data rules. Those limited to "deleted_at
// IS NULL" count live rows only: after a student with number 7 is marked deleted, the same owner
// can give number 7 to a new student, but two live students cannot share it. Unique rows without a
// condition count every row. An attendance kind marked deleted therefore still occupies its code
// for that owner, and writing a student comment of a kind that already exists has to update or
// replace the old row.
constexpr std::array indexes{
    IndexDefinition{"idx_students_server_id", true, "students", "server_id", "server_id IS NOT NULL"},
    IndexDefinition{"idx_students_owner_no", true, "students", "owner_user_id, student_no", "deleted_at IS NULL"},
    IndexDefinition{"idx_students_owner", false, "students", "owner_user_id, updated_at", nullptr},
    IndexDefinition{"idx_guardians_student", false, "student_guardians", "student_local_id, sort_order", nullptr},
    IndexDefinition{"idx_attendance_student_date", false, "student_attendance", "student_local_id, occur_date",
                    nullptr},
    IndexDefinition{"idx_attendance_active_day", true, "student_attendance", "student_local_id, occur_date",
                    "deleted_at IS NULL"},
    IndexDefinition{"idx_attendance_owner_date", false, "student_attendance", "owner_user_id, occur_date", nullptr},
    IndexDefinition{"idx_attendance_kinds_owner_code", true, "attendance_kinds", "owner_user_id, code", nullptr},
    IndexDefinition{"idx_attendance_kinds_owner", false, "attendance_kinds", "owner_user_id, sort_order", nullptr},
    IndexDefinition{"idx_exams_owner_date", false, "score_exams", "owner_user_id, exam_date", nullptr},
    IndexDefinition{"idx_scores_student", false, "student_scores", "student_local_id, exam_local_id", nullptr},
    IndexDefinition{"idx_scores_active", true, "student_scores", "exam_local_id, student_local_id",
                    "deleted_at IS NULL"},
    IndexDefinition{"idx_behaviors_student_date", false, "student_behaviors", "student_local_id, occur_date",
                    nullptr},
    IndexDefinition{"idx_behaviors_owner_date", false, "student_behaviors", "owner_user_id, occur_date", nullptr},
    IndexDefinition{"idx_timetable_periods_owner", false, "timetable_periods", "owner_user_id, sort_order", nullptr},
    IndexDefinition{"idx_timetable_boards_owner", false, "timetable_boards", "owner_user_id, is_current, deleted_at",
                    nullptr},
    IndexDefinition{"idx_timetable_periods_board", false, "timetable_periods", "board_local_id, sort_order",
                    nullptr},
    IndexDefinition{"idx_timetable_lessons_owner", false, "timetable_lessons", "owner_user_id, weekday", nullptr},
    IndexDefinition{"idx_timetable_lessons_slot", false, "timetable_lessons",
                    "board_local_id, weekday, period_local_id", nullptr},
    IndexDefinition{"idx_todos_owner", false, "teacher_todos", "owner_user_id, completed_at, due_at", nullptr},
    IndexDefinition{"idx_seating_charts_owner", false, "seating_charts", "owner_user_id, is_current, deleted_at",
                    nullptr},
    IndexDefinition{"idx_seating_seats_slot", true, "seating_seats", "chart_local_id, row_index, col_index",
                    nullptr},
    IndexDefinition{"idx_seating_avoid_owner", false, "seating_avoid_pairs", "owner_user_id", nullptr},
    IndexDefinition{"idx_grade_custom_owner", false, "grade_custom_subjects", "owner_user_id", nullptr},
    IndexDefinition{"idx_grade_custom_exam_kinds_owner", false, "grade_custom_exam_kinds", "owner_user_id",
                    nullptr},
    IndexDefinition{"idx_student_comments_unique", true, "student_comments",
                    "owner_user_id, student_local_id, kind", nullptr},
    IndexDefinition{"idx_student_comments_owner", false, "student_comments", "owner_user_id, updated_at", nullptr},
    IndexDefinition{"idx_mistake_owner", false, "mistake_records", "owner_user_id, occur_date", nullptr},
    IndexDefinition{"idx_mistake_student", false, "mistake_records", "student_local_id", nullptr},
    IndexDefinition{"idx_countdown_owner", false, "countdown_records", "owner_user_id, target_date", nullptr},
    IndexDefinition{"idx_scenery_owner", false, "scenery_records", "owner_user_id, occur_date", nullptr},
    IndexDefinition{"idx_committee_owner", false, "class_committee", "owner_user_id, sort_order", nullptr},
    IndexDefinition{"idx_homework_assign_owner", false, "homework_assignments", "owner_user_id, due_date", nullptr},
    IndexDefinition{"idx_homework_check_assign", false, "homework_checks", "assignment_local_id, student_local_id",
                    nullptr},
    IndexDefinition{"idx_comment_bank_cat_owner", false, "comment_bank_categories", "owner_user_id, sort_order",
                    nullptr},
    IndexDefinition{"idx_comment_bank_snip_owner", false, "comment_bank_snippets", "owner_user_id, category_id",
                    nullptr},
    IndexDefinition{"idx_swap_owner_date", false, "swap_changes", "owner_user_id, from_date", nullptr},
    IndexDefinition{"idx_duty_groups_owner", false, "duty_groups", "owner_user_id, sort_order", nullptr},
    IndexDefinition{"idx_duty_members_group", false, "duty_members", "group_local_id, sort_order", nullptr},
    IndexDefinition{"idx_duty_roles_owner", false, "duty_roles", "owner_user_id, sort_order", nullptr},
    IndexDefinition{"idx_work_logs_owner", false, "work_logs", "owner_user_id, occur_date", nullptr},
    IndexDefinition{"idx_point_student_pets_owner", false, "point_student_pets", "owner_user_id", nullptr},
    IndexDefinition{"idx_point_rules_owner", false, "point_rules", "owner_user_id, sort_order", nullptr},
    IndexDefinition{"idx_point_entries_owner", false, "point_entries", "owner_user_id, student_local_id, occur_date",
                    nullptr},
    IndexDefinition{"idx_student_custom_fields_owner_title", true, "student_custom_fields", "owner_user_id, title",
                    "deleted_at IS NULL"},
    IndexDefinition{"idx_student_custom_fields_owner", false, "student_custom_fields", "owner_user_id, sort_order",
                    nullptr},
    IndexDefinition{"idx_student_custom_values_student_field", true, "student_custom_values",
                    "student_local_id, field_local_id", "deleted_at IS NULL"},
    IndexDefinition{"idx_student_custom_values_student", false, "student_custom_values", "student_local_id",
                    nullptr},
};

// The array's size is deduced from its rows, so this number has to be changed by hand whenever a
// table is added or removed. That makes an accidental loss of a row a build error. Only the count
// is checked: a misspelled column or a broken body still compiles.
static_assert(tables.size() == 44);
// The same guard for indexes. A new table does not need an index, so the two numbers change
// independently.
static_assert(indexes.size() == 48);

// Finds a table's row by its exact name, or gives null. The comparison is case-sensitive, so
// "Students" is unknown here even though SQL itself ignores the case of unquoted names. The
// pointer leads into the constant array: it stays valid for the whole run and must not be deleted.
// createTableSql() and isKnownTable() both rest on this lookup, so they agree on which tables
// exist.
const Definition* findTable(const QString& name)
{
    // The loop variable has to stay a reference. With a copy, the address returned below would
    // belong to a local object that is gone once the function returns.
    for (const Definition& table : tables) {
        if (name == QLatin1String(table.name)) {
            return &table;
        }
    }
    return nullptr;
}

} // namespace

namespace DatabaseSchema {

// Returns the names in the array's order, which puts each table after those its foreign keys refer
// to: students comes before student_guardians, and timetable_periods before timetable_lessons.
// Creating or filling tables in this order therefore meets every parent first, and emptying them
// in reverse removes the children first. Keep this when inserting a row in the array. The list is
// built anew on each call, so a caller may change its copy freely.
QStringList tableNames()
{
    QStringList names;
    for (const Definition& table : tables) {
        names.append(QString::fromLatin1(table.name));
    }
    return names;
}

// Returns the names in the array's order. They are not grouped strictly by table: the index of
// timetable_boards stands between two of timetable_periods. A caller therefore does best to create
// all tables first and then go through this list.
QStringList indexNames()
{
    QStringList names;
    for (const IndexDefinition& index : indexes) {
        names.append(QString::fromLatin1(index.name));
    }
    return names;
}

// Builds the statement that creates one table. For "schema_meta" the result is "CREATE TABLE IF
// NOT EXISTS schema_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)". The name in the text comes
// from the matching row and not from the argument, so the result holds nothing but text from the
// array.
QString createTableSql(const QString& table)
{
    const Definition* definition = findTable(table);
    // An unknown name gives an empty string and no error, so a caller that accepts arbitrary names
    // has to check for it before executing the result.
    if (!definition) {
        return {};
    }
    // Passing both values to a single arg() call fills the places in one pass, so a percent sign
    // with a digit inside a body would not be taken for another place. The body has to be decoded
    // as UTF-8: read as Latin-1, the default 汉族 would turn into other characters and be stored
    // with every student saved without an ethnicity.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(QString::fromLatin1(definition->name), QString::fromUtf8(definition->body));
}

// Builds the statement that creates one index. For "idx_students_owner_no" the result is "CREATE
// UNIQUE INDEX IF NOT EXISTS idx_students_owner_no ON students (owner_user_id, student_no) WHERE
// deleted_at IS NULL". An unknown name falls through the loop and gives an empty string, as in
// createTableSql().
QString createIndexSql(const QString& index)
{
    for (const IndexDefinition& definition : indexes) {
        if (index != QLatin1String(definition.name)) {
            continue;
        }
        // The first place has no space after it because "UNIQUE " brings its own; an ordinary
        // index puts nothing there and reads "CREATE INDEX". IF NOT EXISTS compares the name
        // alone, so a database that already has an index of this name keeps its old columns and
        // condition. Changing a definition for existing databases takes a new name or dropping the
        // old index first.
        QString sql = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                          .arg(definition.unique ? QStringLiteral("UNIQUE ") : QString(),
                               QString::fromLatin1(definition.name), QString::fromLatin1(definition.table),
                               QString::fromLatin1(definition.columns));
        // A null condition must add nothing, since a bare WHERE would be a syntax error. The
        // leading space separates the word from the closing parenthesis of the column list.
        if (definition.where) {
            sql += QStringLiteral(" WHERE ") + QString::fromLatin1(definition.where);
        }
        return sql;
    }
    return {};
}

// Tells whether the name is exactly that of a row in `tables`, including schema_meta. SQL cannot
// bind a table name as a parameter, so code that has to put one into a statement's text can check
// it against the fixed list here. The answer concerns this list and not the database, where the
// table may not have been created yet.
bool isKnownTable(const QString& table)
{
    return findTable(table) != nullptr;
}

// Tells which tables have a server_id column, so that shared code can leave the column out for the
// others. Sync columns are no sign of it: attendance_kinds has sync_status and sync_version but no
// server_id. An unknown table gives false, the same answer as a known table without the column, so
// isKnownTable() is needed to tell them apart.
bool tableHasServerId(const QString& table)
{
    // This list is kept by hand beside the table bodies and is not derived from them. Adding
    // server_id to a body, or taking it out, means changing the set as well; otherwise a caller
    // would skip an existing column or name one that the table lacks. The set is built once, on
    // the first call, and C++ makes that initialisation thread-safe; afterwards it is only read.
    static const QSet<QString> withServerId{
        QStringLiteral("students"),          QStringLiteral("student_guardians"), QStringLiteral("student_health"),
        QStringLiteral("student_residence"), QStringLiteral("student_attendance"), QStringLiteral("score_exams"),
        QStringLiteral("student_scores"),    QStringLiteral("student_behaviors"), QStringLiteral("timetable_lessons"),
        QStringLiteral("timetable_boards"),
    };
    return withServerId.contains(table);
}

} // namespace DatabaseSchema
