#pragma once

#include "storage/StudentListItem.h"

#include <QHash>
#include <QList>
#include <optional>

// One student of a per-student list with what the feature shows of that
// student (the day's notes, the work's check, the latest comment).
template <typename Detail> struct StudentWith {
    StudentListItem student;
    Detail detail;

    // Whether `other` shows the same student: the avatar, the name and the number.
    bool showsSameStudentAs(const StudentWith& other) const
    {
        return student.name == other.student.name && student.gender == other.student.gender &&
               student.studentNo == other.student.studentNo;
    }
};

// Each of `students` with its record in `records` (keyed by the student's
// local id), or with none.
template <typename Record>
QList<StudentWith<std::optional<Record>>> withRecordsOf(const QList<StudentListItem>& students,
                                                        const QHash<QString, Record>& records)
{
    QList<StudentWith<std::optional<Record>>> rows;
    rows.reserve(students.size());
    for (const StudentListItem& student : students) {
        const auto record = records.constFind(student.localId);
        rows.append({student, record == records.cend() ? std::nullopt : std::make_optional(*record)});
    }
    return rows;
}
