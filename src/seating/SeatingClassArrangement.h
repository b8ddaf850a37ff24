#pragma once

#include "seating/SeatingArrange.h"

// The whole road of a one-click arrangement before saving: the class's
// scores, attendance issues of the last 30 days and discipline notes read
// from the student store (a failed read counts as no data), the room grown
// when the class does not fit, and the arrangement.
namespace SeatingClassArrangement {

struct Outcome {
    SeatingRandom::Result result;
    // The room was enlarged to seat the class.
    bool grew = false;
};

QList<SeatingStudentProfile> gatherProfiles(const QList<StudentListItem>& students);

Outcome run(SeatingArrange::Mode mode, const SeatingChart& chart, const QList<StudentListItem>& students,
            const QList<SeatingAvoidPair>& avoid);

} // namespace SeatingClassArrangement
