/*
 * Maps "table.column" keys to a clean-up function and a character limit, and answers both public
 * questions from that one map. A column that isn't listed keeps its text unchanged and has no
 * limit. The two halves are independent: cleaned never applies the limit itself, so callers that
 * need it must ask characterLimit.
 */
#include "storage/StoredNames.h"

#include "storage/NameRules.h"
#include "storage/StudentNumber.h"
#include "storage/TextCleanup.h"

#include <QHash>

namespace StoredNames {

namespace {

using Clean = QString (*)(const QString&);

// Fills the clean-up slot of columns that need only a limit, so cleaned can call the function
// without a null check.
QString asTyped(const QString& text)
{
    return text;
}

// The defaults suit a name or title; an entry in the map states only the member that differs.
struct Rule {
    Clean clean = &TextCleanup::cleanedName;
    int limit = NameRules::kOneLineLimit;
};

const QHash<QString, Rule>& rules()
{
    // Built on the first call and never changed afterwards, so pointers into it stay valid for
    // ruleOf's callers.
    static const QHash<QString, Rule> byColumn = [] {
        QHash<QString, Rule> table;
        const char* const names[] = {
            "school_classes.name",
            "students.name",
            "student_guardians.name",
            "student_guardians.relation",
            "score_exams.title",
            "teacher_todos.title",
            "comment_bank_categories.title",
            "work_logs.title",
            "duty_groups.title",
            "duty_roles.title",
            "point_rules.title",
            "point_entries.title",
            "seating_charts.title",
            "timetable_boards.title",
            "timetable_periods.title",
            "homework_assignments.title",
            "countdown_records.title",
            "scenery_records.title",
            "class_committee.name",
            "class_committee.role_title",
            "swap_changes.cover_teacher",
        };
        for (const char* name : names) {
            // insert replaces an earlier entry with the same key, so a column named in two groups
            // would get the later rule.
            table.insert(QLatin1String(name), Rule{});
        }
        // Typed in one line but kept as typed: a longer text would be cut
        // where the field holds no more the next time its form is saved.
        const char* const typedLines[] = {
            "school_classes.note",
            "students.id_card",
            "students.phone",
            "students.home_address",
            "student_guardians.phone",
            "student_health.allergies",
            "student_health.chronic_diseases",
            "student_custom_values.value",
            "student_comments.title",
            "timetable_lessons.classroom",
            "timetable_lessons.teacher",
            "timetable_lessons.week_custom",
            "work_logs.place",
            "class_build_profile.style",
        };
        for (const char* name : typedLines) {
            // Only the clean-up is replaced; the limit stays kOneLineLimit.
            table.insert(QLatin1String(name), Rule{&asTyped});
        }
        table.insert(QStringLiteral("students.student_no"), Rule{&StudentNumber::cleaned});
        // Naming just the limit leaves the clean-up at cleanedName.
        table.insert(QStringLiteral("attendance_kinds.title"),
                     Rule{.limit = NameRules::kAttendanceKindTitleLimit});
        table.insert(QStringLiteral("student_custom_fields.title"),
                     Rule{.limit = NameRules::kCustomFieldTitleLimit});
        table.insert(QStringLiteral("grade_custom_subjects.name"),
                     Rule{.limit = NameRules::kCatalogNameLimit});
        table.insert(QStringLiteral("grade_custom_exam_kinds.name"),
                     Rule{.limit = NameRules::kCatalogNameLimit});
        return table;
    }();
    return byColumn;
}

const Rule* ruleOf(const QString& table, const QString& column)
{
    // Table "students" and column "name" look up "students.name"; the match is exact and
    // case-sensitive.
    const auto found = rules().constFind(table + QLatin1Char('.') + column);
    return found == rules().cend() ? nullptr : &*found;
}

} // namespace

QString cleaned(const QString& table, const QString& column, const QString& text)
{
    const Rule* rule = ruleOf(table, column);
    return rule ? rule->clean(text) : text;
}

std::optional<int> characterLimit(const QString& table, const QString& column)
{
    const Rule* rule = ruleOf(table, column);
    return rule ? std::optional<int>(rule->limit) : std::nullopt;
}

} // namespace StoredNames
