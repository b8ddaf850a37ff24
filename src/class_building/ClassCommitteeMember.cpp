/*
 * Treats a typed title made of blanks like a missing one, so "  " for Monitor shows "班长".
 */
#include "class_building/ClassCommitteeMember.h"

QString ClassCommitteeMember::displayTitle() const
{
    const QString typed = roleTitle.value_or(QString()).trimmed();
    return typed.isEmpty() ? classCommitteeRoleTitle(role) : typed;
}
