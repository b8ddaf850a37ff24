#include "BenchHome.h"
#include "ScaleTiming.h"
#include "ScaledClass.h"
#include "duty/DutyStore.h"
#include "storage/SQLiteDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <optional>
#include <vector>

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
        freshBenchClass();
    }
    SQLiteDatabase::shared().releaseForSuspend();
}

// From a start to the main window mapped and painted: the time that passed
// and the processor time the program used, in milliseconds. On a busy
// machine the first waits on other programs; the second does not.
struct StartTimes {
    double wall = 0;
    double processor = 0;
};

// The program started on the folder KIVORA_HOME names, in a process of its own.
std::optional<StartTimes> startToMappedWindow()
{
    QProcess program;
    program.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kivora_start_to_window"), {});
    std::optional<StartTimes> mapped;
    QByteArray said;
    while (!mapped && timer.elapsed() < kMappedWithinMs && program.waitForReadyRead(kMappedWithinMs)) {
        said += program.readAll();
        if (said.startsWith("mapped ") && said.endsWith('\n')) {
            mapped = StartTimes{timer.nsecsElapsed() / 1e6, said.mid(7).trimmed().toDouble()};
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
// with the empty class's, `cpu_ms` and `cpu_x_empty` the same for the
// processor time. The first start on each folder is not timed: it settles
// what a first start writes.
static void BM_StartUpToMappedWindowByClassSize(benchmark::State& state)
{
    static double emptyMedian = 0;
    static double emptyProcessor = 0;
    const int count = int(state.range(0));
    prepareHome(count);
    if (!startToMappedWindow()) {
        state.SkipWithError("the program showed no window");
        return;
    }
    std::vector<double> times;
    std::vector<double> processor;
    for (auto _ : state) {
        const std::optional<StartTimes> start = startToMappedWindow();
        if (!start) {
            state.SkipWithError("the program showed no window");
            return;
        }
        state.SetIterationTime(start->wall / 1000);
        times.push_back(start->wall);
        processor.push_back(start->processor);
    }
    ScaleTiming::reportMedian(state, "start-up", times);
    std::sort(processor.begin(), processor.end());
    const double median = state.counters["median_ms"];
    const double processorMedian = processor.at(processor.size() / 2);
    state.counters["cpu_ms"] = processorMedian;
    if (count == 0) {
        emptyMedian = median;
        emptyProcessor = processorMedian;
    } else if (emptyMedian > 0) {
        state.counters["x_empty"] = median / emptyMedian;
        state.counters["cpu_x_empty"] = processorMedian / emptyProcessor;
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
