#pragma once

#include <QString>

// A behaviour note about a student. Only its identity is known to the student
// aggregate so far; notes are kept by the behaviour operations.
struct BehaviorRecord {
    QString localId;
};
