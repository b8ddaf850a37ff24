/*
 * Holds a fixed table of the columns that refer to students and filters it by table name. Code
 * that removes or unlinks a student can walk all() or ask of() for a single table. Each entry's
 * Holds value tells how the ids sit in the column, and so how one id has to be taken out.
 */
#include "storage/StudentLinkColumns.h"

namespace StudentLinkColumns {

const QList<Column>& all()
{
    using enum Holds;
    // Built once on first use and then shared, so the returned reference stays valid between
    // calls. A table with two student columns has two entries, as seating_avoid_pairs has for
    // student_a and student_b.
    static const QList<Column> columns{
        {QStringLiteral("student_guardians"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("student_health"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("student_residence"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("student_attendance"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("student_scores"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("student_behaviors"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("student_comments"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("teacher_todos"), QStringLiteral("student_local_id"), studentList},
        {QStringLiteral("seating_seats"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("seating_avoid_pairs"), QStringLiteral("student_a"), oneStudent},
        {QStringLiteral("seating_avoid_pairs"), QStringLiteral("student_b"), oneStudent},
        {QStringLiteral("mistake_records"), QStringLiteral("student_local_id"), studentList},
        {QStringLiteral("countdown_records"), QStringLiteral("student_local_id"), studentList},
        {QStringLiteral("class_committee"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("homework_checks"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("duty_members"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("work_logs"), QStringLiteral("student_local_id"), studentList},
        {QStringLiteral("work_logs"), QStringLiteral("student_signatures"), studentKeyedObject},
        {QStringLiteral("point_student_pets"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("point_entries"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("point_totals"), QStringLiteral("student_local_id"), oneStudent},
        {QStringLiteral("student_custom_values"), QStringLiteral("student_local_id"), oneStudent},
    };
    return columns;
}

// Compares names exactly, including case, and gives an empty list for a table without an entry.
// For work_logs it returns student_local_id as a studentList, then student_signatures as a
// studentKeyedObject.
QList<Column> of(const QString& table)
{
    QList<Column> found;
    for (const Column& column : all()) {
        if (column.table == table) {
            found.append(column);
        }
    }
    return found;
}

} // namespace StudentLinkColumns
