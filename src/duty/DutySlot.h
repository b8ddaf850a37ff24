#pragma once

#include "duty/DutyRole.h"

#include <QString>
#include <optional>

// One role filled on a day.
struct DutySlot {
    DutyRole role;
    // None when the group has no members.
    std::optional<QString> studentLocalId;
    QString studentName;
};
