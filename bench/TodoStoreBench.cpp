/*
 * Measures reading the full to-do list and saving a single to-do, both without re-syncs. Each
 * benchmark empties the shared hooks before its loop, because hooks left installed by another
 * benchmark would add their work to the time.
 */
#include "TodoBenchData.h"
#include "todos/TodoResyncHooks.h"
#include "todos/TodoStore.h"

#include <benchmark/benchmark.h>

// The list screen and both re-syncs read the whole list on every change.
static void BM_TodoListWithTwentyThousandDone(benchmark::State& state)
{
    freshClassWithTodos(20000, 200);
    TodoResyncHooks::shared() = TodoResyncHooks{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(TodoStore::shared().list(true));
    }
}
BENCHMARK(BM_TodoListWithTwentyThousandDone)->Unit(benchmark::kMillisecond);

// One save without the re-syncs.
static void BM_TodoSaveWithoutResyncs(benchmark::State& state)
{
    const QString classId = freshClassWithTodos(20000, 200);
    TodoResyncHooks::shared() = TodoResyncHooks{};
    TeacherTodo todo = TeacherTodo::blank(classId);
    todo.title = QStringLiteral("备课");
    int round = 0;
    for (auto _ : state) {
        // The note changes each round, so no two saves carry the same content.
        todo.note = QString::number(++round);
        TodoStore::shared().save(todo);
    }
}
BENCHMARK(BM_TodoSaveWithoutResyncs)->Unit(benchmark::kMillisecond);
