#include "shell/FeatureWiring.h"

#include "duty/DutyStore.h"
#include "mistakes/MistakePhotoStore.h"
#include "comments/BankCommentComposer.h"
#include "homework/HomeworkStore.h"
#include "shell/AppDelegate.h"
#include "shell/FeatureRouter.h"
#include "shell/MacFloatingAvatar.h"
#include "shell/MacFloatingAvatarController.h"
#include "shell/MineScreens.h"
#include "shell/MineViewController.h"
#include "shell/TrayNotificationPresenter.h"
#include "shell/WorkbenchStatusSources.h"
#include "storage/StudentStore.h"
#include "platform/LocalNotificationCenter.h"
#include "storage/ClassStore.h"
#include "todos/TodoCalendarService.h"
#include "todos/TodoKindManageViewController.h"
#include "todos/TodoReminderService.h"
#include "todos/TodoResyncHooks.h"
#include "todos/TodoStore.h"
#include "timetable/SwapAssistListViewController.h"
#include "timetable/SwapStore.h"
#include "timetable/TimetableViewController.h"

#include <QMainWindow>

namespace {

// Reminders and calendar events follow every to-do write, the start-up and a
// class change; a clicked reminder brings the window forward.
void installTodoSyncs()
{
    auto syncReminders = [] { TodoReminderService::shared().syncAll(); };
    auto syncCalendar = [] { TodoCalendarService::shared().syncAll(); };
    auto removeEvent = [](const QString& todoId) { TodoCalendarService::shared().remove(todoId); };
    TodoResyncHooks& resync = TodoResyncHooks::shared();
    resync.syncReminders = syncReminders;
    resync.syncCalendar = syncCalendar;
    resync.removeCalendarEvent = removeEvent;
    ClassStore::shared().setTodoCalendarRemoval(removeEvent);

    AppDelegate::Hooks& hooks = AppDelegate::hooks();
    hooks.setupTodoReminders = [] { TodoReminderService::shared().setup(); };
    hooks.syncTodoReminders = syncReminders;
    hooks.syncTodoCalendar = syncCalendar;

    LocalNotificationCenter::shared().setFallbackPresenterFactory(
        [] { return std::make_unique<TrayNotificationPresenter>(); });
    TodoReminderService::shared().bringAppForward = [] {
        AppDelegate* delegate = AppDelegate::shared();
        if (!delegate || !delegate->window()) {
            return;
        }
        delegate->handleReopen();
        delegate->window()->raise();
        delegate->window()->activateWindow();
    };
}

} // namespace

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

    StudentStore::setMistakePhotoRemover(MistakePhotoStore::removeRecord);

    WorkbenchStatusSources& status = WorkbenchStatusSources::shared();
    status.dutyBanner = [] { return DutyStore::shared().bannerSubtitle(); };
    WorkbenchStatusSources::shared().todoBadgeCount = [] { return TodoStore::shared().badgeCount(); };
    CommentComposer::install(std::make_shared<BankCommentComposer>());
    WorkbenchStatusSources::shared().homeworkBanner = [] { return HomeworkStore::shared().bannerSubtitle(); };
    FeatureRouter::registerModule("课程表", [] { return new TimetableViewController; });
    FeatureRouter::registerModule("调课助手", [] { return new SwapAssistListViewController; });
    WorkbenchStatusSources::shared().swapBanner = [] { return SwapStore::shared().bannerSubtitle(); };

    installTodoSyncs();
    MineScreens::shared().todoKindManage = [] { return new TodoKindManageViewController; };

    AppDelegate::Hooks& hooks = AppDelegate::hooks();
    hooks.attachFloatBall = [](QWidget* mainWindow) { MacFloatingAvatarController::shared().attach(mainWindow); };
    hooks.orderFloatBallFront = [] { MacFloatingAvatar::orderFront(); };
    hooks.revealMainWindow = [] { MacFloatingAvatarController::shared().showMain(); };
    // Only the desktop ball outlives a closed window; the in-window button goes with it.
    hooks.hasFloatBall = [] { return MacFloatingAvatarController::shared().usingDesktopPanel(); };
}

} // namespace FeatureWiring
