#include "BenchMemory.h"
#include "ScaleTiming.h"
#include "ScaledClass.h"
#include "students/StudentManageViewController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

// How the roster's cost grows with the class: a search keystroke and the first
// open at 50, 500, 2,000 and 4,000 students, each with the median time and
// its growth per doubling of the class against the size before it, and the
// memory an open roster holds.

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;

std::unique_ptr<StudentManageViewController> openRoster()
{
    auto roster = std::make_unique<StudentManageViewController>();
    roster->resize(kWidth, kHeight);
    roster->show();
    QApplication::processEvents();
    roster->repaint();
    return roster;
}

void close(std::unique_ptr<StudentManageViewController> roster)
{
    roster.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// One keystroke in the search field, as the teacher types it: the field takes
// the key, the roster lists again and the screen is painted. The keystrokes
// alternate between narrowing "学生" to "学生2…" and widening it back.
static void BM_StudentRosterSearchKeystrokeByClassSize(benchmark::State& state)
{
    fillScaledClass(int(state.range(0)));
    auto roster = openRoster();
    ScaleTiming::timeKeystrokes(state, "keystroke", *roster,
                                roster->findChild<QLineEdit*>(QStringLiteral("studentSearchBar")));
    close(std::move(roster));
}
BENCHMARK(BM_StudentRosterSearchKeystrokeByClassSize)
    ->Arg(50)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// "学生管理" opened: the screen built, the class read, shown and painted.
static void BM_StudentRosterFirstOpenByClassSize(benchmark::State& state)
{
    fillScaledClass(int(state.range(0)));
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto roster = openRoster();
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
        close(std::move(roster));
    }
    ScaleTiming::reportMedian(state, "first open", times);
}
BENCHMARK(BM_StudentRosterFirstOpenByClassSize)
    ->Arg(50)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The resident memory an open roster adds, in megabytes.
static void BM_StudentRosterOpenMemoryByClassSize(benchmark::State& state)
{
    fillScaledClass(int(state.range(0)));
    // A first roster loads the fonts and styles every later screen shares.
    close(openRoster());
    double added = 0;
    for (auto _ : state) {
        const double before = BenchMemory::residentMegabytes();
        auto roster = openRoster();
        added = BenchMemory::residentMegabytes() - before;
        close(std::move(roster));
    }
    state.counters["added_MB"] = added;
}
BENCHMARK(BM_StudentRosterOpenMemoryByClassSize)
    ->Arg(50)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The first open of a class whose names and guardians' names are 32,767
// characters long, as an older database may hold them.
static void BM_StudentRosterFirstOpenWithLongNames(benchmark::State& state)
{
    fillScaledClass(int(state.range(0)), 32767);
    for (auto _ : state) {
        auto roster = openRoster();
        state.PauseTiming();
        close(std::move(roster));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StudentRosterFirstOpenWithLongNames)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);
