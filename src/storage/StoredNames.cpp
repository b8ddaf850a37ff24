#include "storage/StoredNames.h"

#include "storage/StudentNumber.h"
#include "storage/TextCleanup.h"

#include <QHash>

namespace StoredNames {

namespace {

using Rule = QString (*)(const QString&);

const QHash<QString, Rule>& rules()
{
    static const QHash<QString, Rule> byColumn = [] {
        QHash<QString, Rule> table;
        const char* const names[] = {
            "school_classes.name",
            "students.name",
            "student_guardians.name",
            "student_guardians.relation",
            "student_custom_fields.title",
            "attendance_kinds.title",
            "score_exams.title",
            "grade_custom_subjects.name",
            "grade_custom_exam_kinds.name",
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
            table.insert(QLatin1String(name), &TextCleanup::cleanedName);
        }
        table.insert(QStringLiteral("students.student_no"), &StudentNumber::cleaned);
        return table;
    }();
    return byColumn;
}

} // namespace

QString cleaned(const QString& table, const QString& column, const QString& text)
{
    const Rule rule = rules().value(table + QLatin1Char('.') + column);
    return rule ? rule(text) : text;
}

} // namespace StoredNames
