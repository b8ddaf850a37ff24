/*
 * Measures the cost of one to-do save when the reminder and calendar re-syncs are hooked to it,
 * and counts the calendar file writes it causes. Both re-syncs run once before timing, so the loop
 * measures a change to an already synced state.
 */
#include "TodoBenchData.h"
#include "platform/CalendarStore.h"
#include "platform/LocalNotificationCenter.h"
#include "todos/TodoCalendarService.h"
#include "todos/TodoReminderService.h"
#include "todos/TodoResyncHooks.h"
#include "todos/TodoStore.h"

#include <benchmark/benchmark.h>

namespace {

void installResyncs()
{
    TodoResyncHooks& hooks = TodoResyncHooks::shared();
    hooks.syncReminders = [] { TodoReminderService::shared().syncAll(); };
    hooks.syncCalendar = [] { TodoCalendarService::shared().syncAll(); };
    hooks.removeCalendarEvent = [](const QString& id) { TodoCalendarService::shared().remove(id); };
    // Drops calendar state left by an earlier benchmark in the same process.
    CalendarStore::shared().reset();
}

} // namespace

// One save followed by both re-syncs: every open to-do's reminders are
// rebuilt and every calendar-marked one's event checked, the file written once.
static void BM_TodoSaveWithBothResyncs(benchmark::State& state)
{
    const QString classId = freshClassWithTodos(20000, 200, 50);
    installResyncs();
    TodoReminderService::shared().syncAll();
    TodoCalendarService::shared().syncAll();
    TeacherTodo todo = TodoStore::shared().list(false).first();
    todo.calendarSync = true;
    int round = 0;
    // Taken after the first syncs, so that their writes stay out of the per-save average.
    const int writesBefore = CalendarStore::shared().writeCount();
    for (auto _ : state) {
        // A new title per round gives the calendar event a real change to carry.
        todo.title = QStringLiteral("备课 %1").arg(++round);
        TodoStore::shared().save(todo);
    }
    state.counters["fileWritesPerSave"] =
        double(CalendarStore::shared().writeCount() - writesBefore) / double(state.iterations());
    state.counters["pendingReminders"] = double(LocalNotificationCenter::shared().pendingRequests().size());
    TodoResyncHooks::shared() = TodoResyncHooks{};
}
BENCHMARK(BM_TodoSaveWithBothResyncs)->Unit(benchmark::kMillisecond);
