#include "shell/FeatureWiring.h"

#include "duty/DutyStore.h"
#include "homework/HomeworkListViewController.h"
#include "homework/HomeworkStore.h"
#include "homework/StudentQRRosterViewController.h"
#include "homework/StudentQRViewController.h"
#include "shell/AppDelegate.h"
#include "shell/FeatureRouter.h"
#include "shell/MacFloatingAvatar.h"
#include "shell/MacFloatingAvatarController.h"
#include "shell/MineViewController.h"
#include "shell/WorkbenchStatusSources.h"
#include "todos/TodoStore.h"
#include "ui_kit/ScreenRegistry.h"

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

    FeatureRouter::registerModule(QStringLiteral("作业反馈"), [] { return new HomeworkListViewController; });

    WorkbenchStatusSources& status = WorkbenchStatusSources::shared();
    status.dutyBanner = [] { return DutyStore::shared().bannerSubtitle(); };
    WorkbenchStatusSources::shared().todoBadgeCount = [] { return TodoStore::shared().badgeCount(); };
    status.homeworkBanner = [] { return HomeworkStore::shared().bannerSubtitle(); };

    ScreenRegistry& screens = ScreenRegistry::shared();
    screens.studentQR = [](const StudentListItem& student) { return new StudentQRViewController(student); };
    screens.studentQRRoster = [] { return new StudentQRRosterViewController; };

    AppDelegate::Hooks& hooks = AppDelegate::hooks();
    hooks.attachFloatBall = [](QWidget* mainWindow) { MacFloatingAvatarController::shared().attach(mainWindow); };
    hooks.orderFloatBallFront = [] { MacFloatingAvatar::orderFront(); };
    hooks.revealMainWindow = [] { MacFloatingAvatarController::shared().showMain(); };
    // Only the desktop ball outlives a closed window; the in-window button goes with it.
    hooks.hasFloatBall = [] { return MacFloatingAvatarController::shared().usingDesktopPanel(); };
}

} // namespace FeatureWiring
