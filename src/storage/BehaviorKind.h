#pragma once

#include "storage/StoredCodes.h"

// What a behaviour note is about; stored by its code.
enum class BehaviorKind { Praise, Progress, Homework, Discipline, Duty, Other };

template <> struct StoredCodes<BehaviorKind> {
    static constexpr std::pair<BehaviorKind, const char*> table[] = {
        {BehaviorKind::Praise, "praise"},     {BehaviorKind::Progress, "progress"},
        {BehaviorKind::Homework, "homework"}, {BehaviorKind::Discipline, "discipline"},
        {BehaviorKind::Duty, "duty"},         {BehaviorKind::Other, "other"},
    };
};

class QString;

// "表扬", "进步", "作业", "纪律", "值日", "其他".
QString behaviorKindTitle(BehaviorKind kind);
// Praise, progress and duty; the other kinds need attention.
bool behaviorKindIsPositive(BehaviorKind kind);
