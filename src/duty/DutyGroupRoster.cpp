/*
 * Derives a group's leader from its slots on each call, so no separate leader field needs
 * updating.
 */
#include "duty/DutyGroupRoster.h"

QString DutyGroupRoster::leaderName() const
{
    if (slots.isEmpty()) {
        return QStringLiteral("未安排");
    }
    for (const DutySlot& slot : slots) {
        if (slot.role.isLeader) {
            return slot.studentName;
        }
    }
    return slots.first().studentName;
}
