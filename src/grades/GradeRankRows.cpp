/*
 * Splits each ranking row between the base model's student records and two parallel lists, and
 * answers a role from whichever holds it. All three share row numbers.
 */
#include "grades/GradeRankRows.h"

void GradeRankRows::reset(const QList<Row>& rows)
{
    QList<StudentListItem> students;
    QList<std::optional<int>> ranks;
    QStringList values;
    for (const Row& row : rows) {
        students.append(row.student);
        ranks.append(row.rank);
        values.append(row.value);
    }
    // The lists change only through the reset's callback, since recordData indexes them by record
    // row and needs equal lengths.
    resetRecords(students, [&] {
        ranks_ = ranks;
        values_ = values;
    });
}

QVariant GradeRankRows::recordData(const StudentListItem& student, int row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return student.name;
    case BadgeTextRole:
        return ranks_.at(row) ? QString::number(*ranks_.at(row)) : QStringLiteral("—");
    case RankedRole:
        return ranks_.at(row).has_value();
    case MetaTextRole:
        return QStringLiteral("学号 ") + student.studentNo;
    case ValueTextRole:
        return values_.at(row);
    default:
        return {};
    }
}
