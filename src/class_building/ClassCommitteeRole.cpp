/*
 * Gives each committee role its display text and lists the roles offered ready-made.
 */
#include "class_building/ClassCommitteeRole.h"

QString classCommitteeRoleTitle(ClassCommitteeRole role)
{
    // There is no default label, so compilers that check enum switches can warn when a new role
    // has no title. Other leaves the switch and gets the text after it.
    switch (role) {
    case ClassCommitteeRole::Monitor:
        return QStringLiteral("班长");
    case ClassCommitteeRole::Vice:
        return QStringLiteral("副班长");
    case ClassCommitteeRole::Study:
        return QStringLiteral("学习委员");
    case ClassCommitteeRole::Discipline:
        return QStringLiteral("纪律委员");
    case ClassCommitteeRole::Labor:
        return QStringLiteral("劳动委员");
    case ClassCommitteeRole::Arts:
        return QStringLiteral("文艺委员");
    case ClassCommitteeRole::Sports:
        return QStringLiteral("体育委员");
    case ClassCommitteeRole::Propaganda:
        return QStringLiteral("宣传委员");
    case ClassCommitteeRole::SubjectRep:
        return QStringLiteral("课代表");
    case ClassCommitteeRole::Other:
        break;
    }
    return QStringLiteral("自定义");
}

QList<ClassCommitteeRole> classCommitteeRolePresets()
{
    QList<ClassCommitteeRole> presets = allCases<ClassCommitteeRole>();
    // Removing Other from the full list keeps the order of the rest, and a newly added role
    // becomes a preset without a change here.
    presets.removeAll(ClassCommitteeRole::Other);
    return presets;
}
