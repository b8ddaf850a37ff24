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
    // The first open to-dos by title ("A；B 等 5 项"), as the widget shows them.
    std::function<QString()> todoSubtitle;
    // Until their features land these give an empty line, and the reader
    // shows its own fixed text instead.
    std::function<QString()> workLogBanner;
    std::function<QString()> pointBanner;
    // The class card's motto; empty when there is none or it cannot be read.
    std::function<QString()> classMotto;
    std::function<QString()> studentBanner;

    static WorkbenchStatusSources& shared();
};
