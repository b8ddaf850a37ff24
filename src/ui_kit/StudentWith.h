#pragma once

#include "storage/StudentListItem.h"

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
