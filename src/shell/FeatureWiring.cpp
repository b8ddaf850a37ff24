#include "shell/FeatureWiring.h"

#include "shell/FeatureRouter.h"
#include "shell/MineViewController.h"

namespace FeatureWiring {

void ensureInstalled()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    install();
}

void install()
{
    FeatureRouter::registerRoot(FeatureDestination::Kind::Mine, [] { return new MineViewController; });
    // Each feature adds its registrations here when it lands, for example:
    //   FeatureRouter::registerModule("考勤", [] { return new AttendanceViewController; });
    //   WorkbenchStatusSources::shared().homeworkBanner = [] { return HomeworkStore::shared().bannerSubtitle(); };
    //   AppDelegate::hooks().syncTodoReminders = [] { TodoReminderService::shared().syncAll(); };
}

} // namespace FeatureWiring
