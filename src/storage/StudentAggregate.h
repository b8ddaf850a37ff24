#pragma once

#include "storage/AttendanceRecord.h"
#include "storage/BehaviorRecord.h"
#include "storage/GuardianRecord.h"
#include "storage/HealthRecord.h"
#include "storage/ResidenceRecord.h"
#include "storage/StudentCustomValue.h"
#include "storage/StudentProfile.h"
#include "storage/StudentScore.h"

#include <QList>
#include <optional>

// One student with everything recorded about them, as the student store loads
// and saves it. The attendance marks, scores and behaviours are loaded for
// display only: saving the aggregate never writes them.
struct StudentAggregate {
    StudentProfile profile;
    QList<GuardianRecord> guardians;
    HealthRecord health;
    ResidenceRecord residence;
    QList<AttendanceRecord> attendance;
    QList<StudentScore> scores;
    QList<BehaviorRecord> behaviors;
    QList<StudentCustomValue> customValues;

    // The live guardian with the lowest sort order (the first of equals).
    std::optional<GuardianRecord> primaryGuardian() const;
};
