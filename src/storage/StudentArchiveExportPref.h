#pragma once

#include "storage/StudentExportSection.h"

#include <QString>
#include <set>

// Which sections the student archive export includes. The export screen writes
// the list of raw values under `key` itself.
class StudentArchiveExportPref {
public:
    static const QString key;

    // Every section while nothing is stored; a stored value that is not a list
    // of integers selects nothing; unknown raw values are dropped.
    static std::set<StudentExportSection> selected();
};
