#include "shell/FeatureWiring.h"

#include "duty/DutyStore.h"
#include "seating/SeatingViewController.h"
#include "shell/AppDelegate.h"
#include "shell/FeatureRouter.h"
#include "shell/MacFloatingAvatar.h"
#include "shell/MacFloatingAvatarController.h"
#include "shell/MineViewController.h"
#include "shell/WorkbenchStatusSources.h"
#include "todos/TodoStore.h"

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
    FeatureRouter::registerModule(QStringLiteral("座位表"), [] { return new SeatingViewController; });
    // Each feature adds its registrations here when it lands, for example:
    //   FeatureRouter::registerModule("考勤", [] { return new AttendanceViewController; });
    //   WorkbenchStatusSources::shared().homeworkBanner = [] { return HomeworkStore::shared().bannerSubtitle(); };
    //   AppDelegate::hooks().syncTodoReminders = [] { TodoReminderService::shared().syncAll(); };

    WorkbenchStatusSources& status = WorkbenchStatusSources::shared();
    status.dutyBanner = [] { return DutyStore::shared().bannerSubtitle(); };
    WorkbenchStatusSources::shared().todoBadgeCount = [] { return TodoStore::shared().badgeCount(); };

    AppDelegate::Hooks& hooks = AppDelegate::hooks();
    hooks.attachFloatBall = [](QWidget* mainWindow) { MacFloatingAvatarController::shared().attach(mainWindow); };
    hooks.orderFloatBallFront = [] { MacFloatingAvatar::orderFront(); };
    hooks.revealMainWindow = [] { MacFloatingAvatarController::shared().showMain(); };
    // Only the desktop ball outlives a closed window; the in-window button goes with it.
    hooks.hasFloatBall = [] { return MacFloatingAvatarController::shared().usingDesktopPanel(); };
}

} // namespace FeatureWiring
