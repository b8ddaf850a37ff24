#pragma once

#include "storage/StudentExportSection.h"

#include <QString>
#include <set>

// Which sections the student archive export includes, kept as the list of
// their raw values under `key`.
class StudentArchiveExportPref {
public:
    static const QString key;

    // Every section while nothing is stored; a stored value that is not a list
    // of integers selects nothing; unknown raw values are dropped.
    static std::set<StudentExportSection> selected();
    // Stores the raw values; an empty set is kept as an empty list.
    static void save(const std::set<StudentExportSection>& sections);
};
