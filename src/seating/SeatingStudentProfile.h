#pragma once

#include "storage/StudentListItem.h"

#include <optional>

// What the arrangement knows of one student.
struct SeatingStudentProfile {
    StudentListItem item;
    // Mean percentage over all of the student's scores; none without scores.
    std::optional<double> avgPercent;
    qint64 attendanceIssues = 0;
    qint64 discipline = 0;

    // 4 per family situation, 1 per attendance issue, 2 per discipline note,
    // and 3 more for an average below 60.
    qint64 careScore() const;
    // Whom the smart order seats in front: some care, or an average below 70.
    bool needsCare() const;
};
