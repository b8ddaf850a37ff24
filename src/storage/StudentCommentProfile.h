#pragma once

#include "storage/StudentListItem.h"

#include <optional>

// The facts about one student from which a comment is written.
struct StudentCommentProfile {
    StudentListItem student;
    // The average percent score.
    std::optional<double> average;
    // The latest percent score minus the previous one.
    std::optional<double> trendDelta;
    int examCount = 0;
    int praiseCount = 0;
    int disciplineCount = 0;
    int homeworkIssueCount = 0;
    int progressCount = 0;
    int attendanceIssues = 0;
};
