#pragma once

#include "storage/StoredCodes.h"

#include <QList>
#include <QString>

// A role of the class committee; Other is a role whose name the teacher types.
enum class ClassCommitteeRole { Monitor, Vice, Study, Discipline, Labor, Arts, Sports, Propaganda, SubjectRep, Other };

template <>
struct StoredCodes<ClassCommitteeRole> {
    static constexpr std::pair<ClassCommitteeRole, const char*> table[] = {
        {ClassCommitteeRole::Monitor, "monitor"},       {ClassCommitteeRole::Vice, "vice"},
        {ClassCommitteeRole::Study, "study"},           {ClassCommitteeRole::Discipline, "discipline"},
        {ClassCommitteeRole::Labor, "labor"},           {ClassCommitteeRole::Arts, "arts"},
        {ClassCommitteeRole::Sports, "sports"},         {ClassCommitteeRole::Propaganda, "propaganda"},
        {ClassCommitteeRole::SubjectRep, "subject_rep"}, {ClassCommitteeRole::Other, "other"},
    };
};

// "班长" … "课代表", "自定义".
QString classCommitteeRoleTitle(ClassCommitteeRole role);
// The nine ready-made roles: every role but Other, in order.
QList<ClassCommitteeRole> classCommitteeRolePresets();
