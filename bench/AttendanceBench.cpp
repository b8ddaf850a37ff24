/*
 * Times writing a class's attendance marks through the shared StudentStore and reading them back.
 * Both benchmarks build a fresh class and fill it through markEveryDay; the first times that
 * filling, while the second fills once and then times the queries behind a month's statistics. The
 * class has to exist before the marks, since markEveryDay writes to the ids it is given.
 */
#include "BenchHome.h"
#include "storage/AttendanceRecord.h"
#include "storage/ClassStore.h"
#include "storage/HealthRecord.h"
#include "storage/ResidenceRecord.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentStore.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

constexpr int kStudents = 60;
constexpr int kDays = 200;
const QDate firstDay(2026, 1, 5);

QStringList freshClassOfSixty()
{
    return freshClassWithStudents(kStudents);
}

void markEveryDay(const QStringList& students)
{
    StudentStore& store = StudentStore::shared();
    const QList<AttendanceKind>& kinds = AttendanceKind::builtins();
    for (int day = 0; day < kDays; ++day) {
        const QString date = firstDay.addDays(day).toString(Qt::ISODate);
        for (int s = 0; s < students.size(); ++s) {
            // Shifting by day and student mixes the kinds: student 0 gets kind 0 on day 0 and kind
            // 1 on day 1. The list of kinds must not be empty, as its size is the divisor.
            store.markAbnormal(students[s], date, kinds[(day + s) % kinds.size()]);
        }
    }
}

} // namespace

// Roll call marking all 60 students on each of 200 days: 12,000 marks.
static void BM_MarkSixtyStudentsOnTwoHundredDays(benchmark::State& state)
{
    for (auto _ : state) {
        // A new class per iteration, built off the clock, keeps later rounds from marking over
        // existing marks.
        state.PauseTiming();
        const QStringList students = freshClassOfSixty();
        state.ResumeTiming();
        markEveryDay(students);
    }
    state.SetItemsProcessed(state.iterations() * kStudents * kDays);
}
BENCHMARK(BM_MarkSixtyStudentsOnTwoHundredDays)->Unit(benchmark::kMillisecond)->Iterations(3);

// The statistics of one month out of 12,000 marks: the month's marks, the
// counts per student and the kinds to show.
static void BM_ReadAMonthsStatistics(benchmark::State& state)
{
    markEveryDay(freshClassOfSixty());
    StudentStore& store = StudentStore::shared();
    const QString monthStart = QStringLiteral("2026-03-01");
    const QString monthEnd = QStringLiteral("2026-03-31");
    for (auto _ : state) {
        QList<AttendanceRecord> month;
        for (const AttendanceRecord& mark : store.listClassAttendance(monthStart)) {
            // ISO dates compare as text in date order. March lies wholly within the marked days, 5
            // January to 23 July, and holds 31 × 60 = 1,860 marks.
            if (mark.occurDate <= monthEnd) {
                month.append(mark);
            }
        }
        const auto counts = store.attendanceIssueCountByStudent(monthStart);
        const auto order = store.attendanceKindOrder(month);
        benchmark::DoNotOptimize(month);
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(order);
    }
}
BENCHMARK(BM_ReadAMonthsStatistics)->Unit(benchmark::kMillisecond);
