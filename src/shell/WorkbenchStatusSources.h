#pragma once

#include <QString>
#include <functional>

// The one-line status of the features the workbench cards show. Each line is
// asked again on every reload; until a feature lands its source gives the
// feature's empty state.
struct WorkbenchStatusSources {
    // Open to-dos due today or overdue; throws when they cannot be read.
    std::function<int()> todoBadgeCount;
    std::function<QString()> homeworkBanner;
    std::function<QString()> dutyBanner;
    std::function<QString()> countdownBanner;
    std::function<QString()> swapBanner;

    static WorkbenchStatusSources& shared();
};
