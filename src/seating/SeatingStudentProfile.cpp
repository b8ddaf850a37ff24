/*
 * Rates how much care a student needs; a missing average adds nothing.
 */
#include "seating/SeatingStudentProfile.h"

qint64 SeatingStudentProfile::careScore() const
{
    qint64 score = 4 * qint64(item.familySituations.size()) + attendanceIssues + 2 * discipline;
    if (avgPercent && *avgPercent < 60) {
        score += 3;
    }
    return score;
}

bool SeatingStudentProfile::needsCare() const
{
    // An average of 65 scores 0 but still counts.
    return careScore() > 0 || (avgPercent && *avgPercent < 70);
}
