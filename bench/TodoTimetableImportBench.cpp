#include "TodoBenchData.h"
#include "platform/Clock.h"
#include "timetable/TimetableSnapshot.h"
#include "timetable/TimetableStore.h"
#include "todos/TodoCalendarService.h"
#include "todos/TodoReminderService.h"
#include "todos/TodoResyncHooks.h"
#include "todos/TodoTimetableImport.h"

#include <benchmark/benchmark.h>

namespace {

// A class of 20,000 to-dos whose personal board has a lesson in each of its
// twelve periods on all seven days, seen early on a Monday.
QString classWithAFullPersonalWeek()
{
    const QString classId = freshClassWithTodos(20000, 200, 50);
    Clock::setFixed(QDateTime(QDate(2026, 3, 9), QTime(6, 0)));
    TimetableStore& timetable = TimetableStore::shared();
    const TimetableSnapshot personal = timetable.loadPersonalSnapshot();
    timetable.switchBoard(personal.board.localId);
    timetable.saveWeekdayCount(7);
    for (const TimetableWeekday day : TimetableWeekday::allCases()) {
        for (const TimetablePeriod& period : personal.periods) {
            timetable.saveLesson(
                TimetableLesson::blank(classId, personal.board.localId, day, period.localId), false);
        }
    }
    return classId;
}

} // namespace

// The week's 84 lessons written as to-dos in one batch, re-synced once.
static void BM_TodoImportOfAFullWeek(benchmark::State& state)
{
    TodoResyncHooks& hooks = TodoResyncHooks::shared();
    for (auto _ : state) {
        state.PauseTiming();
        const QString classId = classWithAFullPersonalWeek();
        hooks.syncReminders = [] { TodoReminderService::shared().syncAll(); };
        hooks.syncCalendar = [] { TodoCalendarService::shared().syncAll(); };
        state.ResumeTiming();
        const TodoTimetableImport::Outcome outcome =
            TodoTimetableImport::importLessons(classId, TodoTimetableImport::Scope::Week);
        if (outcome.created != 84) {
            state.SkipWithError("not every lesson became a to-do");
        }
    }
    hooks = TodoResyncHooks{};
    Clock::reset();
}
BENCHMARK(BM_TodoImportOfAFullWeek)->Unit(benchmark::kMillisecond)->Iterations(3);
