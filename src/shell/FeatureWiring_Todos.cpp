/*
 * Wires to-dos into the shell, with most of the work in keeping reminders and calendar events in
 * step. The same small functions are handed to the to-do hooks and the application hooks, so
 * either route ends in the same two services. Showing a reminder can lead back to the main window,
 * which is found through the application delegate at that moment. The rest registers the to-do
 * screen, its badge count and two settings screens.
 */
#include "platform/LocalNotificationCenter.h"
#include "shell/AlertNotificationPresenter.h"
#include "shell/AppDelegate.h"
#include "shell/FeatureRouter.h"
#include "shell/FeatureWiringParts.h"
#include "shell/MineScreens.h"
#include "shell/WorkbenchStatusSources.h"
#include "storage/ClassStore.h"
#include "todos/TodoCalendarService.h"
#include "todos/TodoKindManageViewController.h"
#include "todos/TodoListViewController.h"
#include "todos/TodoReminderService.h"
#include "todos/TodoResyncHooks.h"
#include "todos/TodoShortcutSettingsViewController.h"
#include "todos/TodoStore.h"
#include "ui_kit/DesktopActivation.h"

#include <QMainWindow>

namespace {

// The main window, shown again where the teacher had put it away.
QWidget* shownMainWindow()
{
    // Null while the delegate or its window does not exist, so callers must cope with no window.
    // The reopen step runs before the window is returned.
    AppDelegate* delegate = AppDelegate::shared();
    if (!delegate || !delegate->window()) {
        return nullptr;
    }
    delegate->handleReopen();
    return delegate->window();
}

// Reminders and calendar events follow every to-do write, the start-up and a
// class change; a clicked reminder brings the window forward, and one the
// desktop cannot show comes as the program's own alert.
void installTodoSyncs()
{
    auto syncReminders = [] { TodoReminderService::shared().syncAll(); };
    auto syncCalendar = [] { TodoCalendarService::shared().syncAll(); };
    auto removeEvent = [](const QString& todoId) { TodoCalendarService::shared().remove(todoId); };
    TodoResyncHooks& resync = TodoResyncHooks::shared();
    resync.syncReminders = syncReminders;
    resync.syncCalendar = syncCalendar;
    resync.removeCalendarEvent = removeEvent;
    // The same removal as in the to-do hooks, so a calendar event goes the same way whichever side
    // asks.
    ClassStore::shared().setTodoCalendarRemoval(removeEvent);

    AppDelegate::Hooks& hooks = AppDelegate::hooks();
    hooks.setupTodoReminders = [] { TodoReminderService::shared().setup(); };
    hooks.syncTodoReminders = syncReminders;
    hooks.syncTodoCalendar = syncCalendar;

    // A call of the factory makes a new presenter. It receives shownMainWindow as a function, so
    // the window is looked up when the presenter asks and need not exist during wiring.
    LocalNotificationCenter::shared().setFallbackPresenterFactory(
        [] { return std::make_unique<AlertNotificationPresenter>(shownMainWindow); });
    TodoReminderService::shared().bringAppForward = [] {
        AppDelegate* delegate = AppDelegate::shared();
        if (delegate && delegate->window()) {
            DesktopActivation::activateForOutsideClick(delegate->window(), [] { shownMainWindow(); });
        }
    };
}

} // namespace

void FeatureWiring::wireTodos()
{
    installTodoSyncs();
    FeatureRouter::registerRoot(FeatureDestination::Kind::Todo, [] { return new TodoListViewController; });
    WorkbenchStatusSources::shared().todoBadgeCount = [] { return TodoStore::shared().badgeCount(); };
    MineScreens::shared().todoKindManage = [] { return new TodoKindManageViewController; };
    MineScreens::shared().todoShortcutSettings = [] { return new TodoShortcutSettingsViewController; };
}
