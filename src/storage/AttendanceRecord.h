#pragma once

#include <QString>

// A student's attendance mark. Only its identity is known to the student
// aggregate so far; the marks themselves are kept by the attendance operations.
struct AttendanceRecord {
    QString localId;
};
