#pragma once

#include <QString>
#include <optional>

namespace GradeSheetReading {
class CatalogMatches;
}

// A header that names a subject and then what the column holds of it, as
// marking platforms head the books of elective (3+1+2) classes: the score
// itself under 化学原始分, figures made from it under 化学赋分, 化学等级 or
// 化学排名.
struct GradeSubjectHeader {
    enum class Role { rawScore, derivedFigure };

    Role role = Role::rawScore;
    // The subject as the header names it: "化学".
    QString subjectName;

    // What a compacted header says, when it begins with the name of a subject
    // of the class; nothing for a subject's name alone or any other header.
    static std::optional<GradeSubjectHeader> read(const QString& key,
                                                  GradeSheetReading::CatalogMatches& catalog);
};
