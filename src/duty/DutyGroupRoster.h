#pragma once

#include "duty/DutyGroup.h"
#include "duty/DutySlot.h"

#include <QList>

// A group's roster of a day: one slot per role of the class, in role order.
struct DutyGroupRoster {
    DutyGroup group;
    QList<DutySlot> slots;

    // The holder of the first leader role, else of the first slot; "未安排" without slots.
    QString leaderName() const;
};
