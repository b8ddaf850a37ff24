#pragma once

#include <QString>

// The exceptions of one assignment. Handed-in students are not counted: the
// handed-in number shown anywhere is total - missing.
struct HomeworkStats {
    int total = 0;
    int missing = 0;
    int late = 0;
    int revise = 0;
    int excellent = 0;

    // "还没有学生", "已交齐 40/40" or "已交 37/40  ·  未交 3".
    QString summary() const;

    bool operator==(const HomeworkStats&) const = default;
};
