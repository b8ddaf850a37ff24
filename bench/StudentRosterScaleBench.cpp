#include "BenchHome.h"
#include "BenchMemory.h"
#include "storage/ClassStore.h"
#include "storage/GuardianRecord.h"
#include "storage/HealthRecord.h"
#include "storage/ResidenceRecord.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentStore.h"
#include "students/StudentManageViewController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <string>

// How the roster's cost grows with the class: a search keystroke and the first
// open at 50, 500, 2,000 and 4,000 students, each with the median time and
// its growth per doubling of the class against the size before it, and the
// memory an open roster holds.

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;

// A class of `count` students as a teacher's import leaves it: every one with
// a guardian and a phone, some with family situations, names of `nameLength`
// characters (0: 学生1 …).
void fillClass(int count, int nameLength = 0)
{
    freshBenchHome();
    StudentStore& store = StudentStore::shared();
    store.migrate();
    ClassStore::shared().bootstrap();
    const QString classId = ClassStore::shared().requireCurrentClassId();
    SQLiteDatabase::shared().transaction([&] {
        for (int i = 1; i <= count; ++i) {
            StudentProfile profile = StudentProfile::blank(classId);
            profile.name =
                nameLength > 0 ? QString(nameLength, QChar(0x5B66 + i % 7)) : QStringLiteral("学生%1").arg(i);
            profile.studentNo = QString::number(i);
            profile.gender = i % 2 ? Gender::Male : Gender::Female;
            if (i % 5 == 0) {
                profile.familySituations = {FamilySituation::LeftBehind};
            }
            GuardianRecord guardian = GuardianRecord::blank(profile.localId, 0);
            guardian.name =
                nameLength > 0 ? QString(nameLength, QChar(0x7236)) : QStringLiteral("家长%1").arg(i);
            guardian.phone = QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'));
            store.save({profile,
                        {guardian},
                        HealthRecord::blank(profile.localId),
                        ResidenceRecord::blank(profile.localId),
                        {},
                        {},
                        {},
                        {}});
        }
    });
}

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

void press(QWidget* field, int key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &up);
}

// The median of the iterations' times, in milliseconds, reported with its
// growth per doubling of the class against the next smaller class measured.
void reportMedian(benchmark::State& state, const std::string& measure, std::vector<double> times)
{
    // Google Benchmark may run a size more than once; each run replaces its median.
    static std::map<std::string, std::map<int, double>> medians;
    std::sort(times.begin(), times.end());
    const double median = times.empty() ? 0 : times.at(times.size() / 2);
    const int students = int(state.range(0));
    state.counters["median_ms"] = median;
    std::map<int, double>& sizes = medians[measure];
    const auto smaller = sizes.lower_bound(students);
    if (smaller != sizes.begin() && std::prev(smaller)->second > 0) {
        const auto& [size, time] = *std::prev(smaller);
        state.counters["x_per_doubling"] = std::pow(median / time, 1.0 / std::log2(double(students) / size));
    }
    sizes[students] = median;
}

} // namespace

// One keystroke in the search field, as the teacher types it: the field takes
// the key, the roster lists again and the screen is painted. The keystrokes
// alternate between narrowing "学生" to "学生2…" and widening it back.
static void BM_StudentRosterSearchKeystrokeByClassSize(benchmark::State& state)
{
    fillClass(int(state.range(0)));
    auto roster = openRoster();
    auto* search = roster->findChild<QLineEdit*>(QStringLiteral("studentSearchBar"));
    search->setText(QStringLiteral("学生"));
    QApplication::processEvents();
    std::vector<double> times;
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        QElapsedTimer timer;
        timer.start();
        if (narrow) {
            press(search, Qt::Key_2, QStringLiteral("2"));
        } else {
            press(search, Qt::Key_Backspace, QString());
        }
        QApplication::processEvents();
        roster->repaint();
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    reportMedian(state, "keystroke", times);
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
    fillClass(int(state.range(0)));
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
    reportMedian(state, "first open", times);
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
    fillClass(int(state.range(0)));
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
    fillClass(int(state.range(0)), 32767);
    for (auto _ : state) {
        auto roster = openRoster();
        state.PauseTiming();
        close(std::move(roster));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StudentRosterFirstOpenWithLongNames)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);
