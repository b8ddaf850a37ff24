#pragma once

#include <QString>

// A student's score in one exam. Only its identity is known to the student
// aggregate so far; scores are kept by the exam operations.
struct StudentScore {
    QString localId;
};
