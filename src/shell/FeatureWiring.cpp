#include "shell/FeatureWiring.h"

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
    // Each feature adds its registrations here when it lands, for example:
    //   FeatureRouter::registerModule("考勤", [] { return new AttendanceViewController; });
    //   WorkbenchStatusSources::shared().homeworkBanner = [] { return HomeworkStore::shared().bannerSubtitle(); };
    //   AppDelegate::hooks().syncTodoReminders = [] { TodoReminderService::shared().syncAll(); };
}

} // namespace FeatureWiring
