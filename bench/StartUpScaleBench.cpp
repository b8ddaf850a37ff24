#include "ScaleTiming.h"
#include "ScaledClass.h"
#include "BenchHome.h"
#include "duty/DutyStore.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

constexpr int kDutyGroups = 8;
constexpr int kMappedWithinMs = 30000;

// A data folder whose class has `count` students split into duty groups, as
// the teacher splits them; with none, the class is empty. The database is
// closed, ready for the program.
void prepareHome(int count)
{
    if (count > 0) {
        fillScaledClass(count);
        DutyStore::shared().autoSplit(kDutyGroups, 0);
    } else {
        freshBenchHome();
        StudentStore::shared().migrate();
        ClassStore::shared().bootstrap();
    }
    SQLiteDatabase::shared().releaseForSuspend();
}

// The program started on the folder KIVORA_HOME names, in a process of its
// own: milliseconds from its start to its main window mapped and painted.
std::optional<double> startToMappedWindow()
{
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kivora_start_to_window"), {});
    std::optional<double> mapped;
    while (!mapped && timer.elapsed() < kMappedWithinMs && program.waitForReadyRead(kMappedWithinMs)) {
        if (program.readAll().contains("mapped")) {
            mapped = timer.nsecsElapsed() / 1e6;
        }
    }
    if (!program.waitForFinished(kMappedWithinMs)) {
        program.kill();
        program.waitForFinished();
    }
    return mapped;
}

} // namespace

// The program's start to a mapped main window on an empty class and on
// classes of 50, 500, 2,000 and 4,000 students; `x_empty` compares the median
// with the empty class's. The first start on each folder is not timed: it
// settles what a first start writes.
static void BM_StartUpToMappedWindowByClassSize(benchmark::State& state)
{
    static double emptyMedian = 0;
    const int count = int(state.range(0));
    prepareHome(count);
    if (!startToMappedWindow()) {
        state.SkipWithError("the program showed no window");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const std::optional<double> ms = startToMappedWindow();
        if (!ms) {
            state.SkipWithError("the program showed no window");
            return;
        }
        state.SetIterationTime(*ms / 1000);
        times.push_back(*ms);
    }
    ScaleTiming::reportMedian(state, "start-up", times);
    const double median = state.counters["median_ms"];
    if (count == 0) {
        emptyMedian = median;
    } else if (emptyMedian > 0) {
        state.counters["x_empty"] = median / emptyMedian;
    }
}
BENCHMARK(BM_StartUpToMappedWindowByClassSize)
    ->Arg(0)
    ->Arg(50)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
