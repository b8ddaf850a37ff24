/*
 * Times two paths over a store of 20,000 done and 200 open to-dos: refilling the list model, and
 * adding a batch from one spoken sentence. The second installs the shared re-sync hooks first, so
 * its time includes the reminder and calendar work that follows the save.
 */
#include "TodoBenchData.h"
#include "storage/StudentListItem.h"
#include "storage/StudentStore.h"
#include "todos/TodoCalendarService.h"
#include "todos/TodoListModel.h"
#include "todos/TodoReminderService.h"
#include "todos/TodoResyncHooks.h"
#include "todos/TodoStore.h"
#include "todos/TodoVoiceQuickAdd.h"

#include <QStringList>
#include <benchmark/benchmark.h>

// What the list screen does on every change: read every to-do and the
// roster, then refill its model.
static void BM_TodoListScreenReload(benchmark::State& state)
{
    freshClassWithTodos(20000, 200);
    TodoListModel model;
    // The Done filter makes the model deal with the large part of the data.
    model.setFilter(TodoListModel::Filter::Done);
    for (auto _ : state) {
        QHash<QString, QString> names;
        for (const StudentListItem& student : StudentStore::shared().list()) {
            names.insert(student.localId, student.name);
        }
        model.setItems(TodoStore::shared().list(true), names);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_TodoListScreenReload)->Unit(benchmark::kMillisecond);

// One utterance naming 20 to-dos, saved as one batch with the re-syncs once.
static void BM_TodoVoiceAddOfTwentyDrafts(benchmark::State& state)
{
    freshClassWithTodos(20000, 200, 50);
    TodoResyncHooks& hooks = TodoResyncHooks::shared();
    hooks.syncReminders = [] { TodoReminderService::shared().syncAll(); };
    hooks.syncCalendar = [] { TodoCalendarService::shared().syncAll(); };
    QStringList pieces;
    for (int i = 1; i <= 20; ++i) {
        // Hours cycle from 1 to 5 in the afternoon: piece 7 asks for 3 o'clock and unit 7.
        pieces << QStringLiteral("明天下午%1点备课第%2单元").arg(1 + i % 5).arg(i);
    }
    const QString utterance = pieces.join(QStringLiteral("，"));
    for (auto _ : state) {
        const TodoVoiceQuickAdd::Result result = TodoVoiceQuickAdd::apply(utterance, QDateTime::currentDateTime());
        // Guards against timing a parse that dropped some pieces. The saved drafts stay, so the
        // store grows by 20 per iteration.
        if (result.saved != 20) {
            state.SkipWithError("not every draft was saved");
        }
    }
    // The hooks are shared by the whole process, so they are emptied for the benchmarks that run
    // later.
    hooks = TodoResyncHooks{};
}
BENCHMARK(BM_TodoVoiceAddOfTwentyDrafts)->Unit(benchmark::kMillisecond);
