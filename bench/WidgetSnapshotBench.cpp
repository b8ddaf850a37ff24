/*
 * Times building the widget snapshot for a class with a year of data behind it. The setup goes
 * through the ordinary stores, then registers a callback that supplies feature lines from the
 * homework, countdown, duty and swap stores. The callback is process-wide state, so it is cleared
 * after the loop.
 */
#include "BenchHome.h"
#include "class_building/SceneryStore.h"
#include "countdowns/CountdownStore.h"
#include "duty/DutyStore.h"
#include "homework/HomeworkAssignment.h"
#include "homework/HomeworkStore.h"
#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "timetable/SwapStore.h"
#include "todos/TodoResyncHooks.h"
#include "todos/TodoStore.h"
#include "widget_shared/WidgetSnapshotService.h"

#include <benchmark/benchmark.h>

namespace {

// A year of to-dos, homework, countdowns and class-card data for one class.
void fillAYear(const QString& classId)
{
    // Empty hooks keep 365 saves from each starting a reminder and calendar re-sync.
    TodoResyncHooks::shared() = TodoResyncHooks{};
    const QDate first = Clock::today().addDays(-365);
    for (int day = 0; day < 365; ++day) {
        const QDate date = first.addDays(day);
        TeacherTodo todo = TeacherTodo::blank(classId);
        todo.title = QStringLiteral("待办%1").arg(day);
        // Due dates run from 335 days ago to 29 days ahead.
        todo.dueAt = QDateTime(date.addDays(30), QTime(9, 0)).toMSecsSinceEpoch();
        // Every third day stays open, which leaves 122 open and 243 completed to-dos.
        if (day % 3 != 0) {
            todo.completedAt = todo.dueAt;
        }
        TodoStore::shared().save(todo);
        HomeworkAssignment homework =
            HomeworkAssignment::blank(classId, Subject(QStringLiteral("math")), QStringLiteral("作业%1").arg(day));
        // Due the day after it is set, so the last assignment is due today.
        homework.dueDate = date.addDays(1).toString(Qt::ISODate);
        HomeworkStore::shared().saveAssignment(homework);
        // Gives 53 countdowns, for days 0 to 364 in steps of 7. Targets lie 60 days later, so
        // those from day 308 on, nine in all, are still ahead.
        if (day % 7 == 0) {
            CountdownRecord countdown = CountdownRecord::blank(classId, CountdownKind::Exam);
            countdown.title = QStringLiteral("考试%1").arg(day);
            countdown.targetDate = date.addDays(60).toString(Qt::ISODate);
            CountdownStore::shared().save(countdown);
        }
    }
    ClassBuildProfile card;
    card.motto = QStringLiteral("勤学 善思");
    SceneryStore::shared().saveProfile(card);
}

// Maps a feature id to its store's banner line; an id outside these four gives no line.
std::optional<QString> storeLine(const QString& id)
{
    if (id == QLatin1String("homework")) {
        return HomeworkStore::shared().bannerSubtitle();
    }
    if (id == QLatin1String("countdown")) {
        return CountdownStore::shared().bannerSubtitle();
    }
    if (id == QLatin1String("duty")) {
        return DutyStore::shared().bannerSubtitle();
    }
    if (id == QLatin1String("swap")) {
        return SwapStore::shared().bannerSubtitle();
    }
    return std::nullopt;
}

} // namespace

// Rebuilt after every change the widget shows; target under 20 ms.
static void BM_WidgetSnapshotSixtyStudentsAYear(benchmark::State& state)
{
    freshClassWithStudents(60);
    fillAYear(ClassStore::shared().currentClassId());
    WidgetSnapshotService::setFeatureLineSource(storeLine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WidgetSnapshotService::buildSnapshot());
    }
    WidgetSnapshotService::setFeatureLineSource({});
}
BENCHMARK(BM_WidgetSnapshotSixtyStudentsAYear)->Unit(benchmark::kMillisecond);
