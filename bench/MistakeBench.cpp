/*
 * Times the statistics, the workbook export and one student's list over the notebook that
 * fillNotebook creates. The statistics and the workbooks read the records and the student map once
 * before the loop, so their figures leave out the database. The one-student benchmark does the
 * opposite and times the store's read itself.
 */
#include "MistakeBenchData.h"
#include "mistakes/MistakeExcelService.h"
#include "mistakes/MistakeStats.h"
#include "mistakes/MistakeStore.h"
#include "storage/ClassStore.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentListItem.h"
#include "storage/StudentStore.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

QHash<QString, StudentListItem> studentMap()
{
    QHash<QString, StudentListItem> students;
    for (const StudentListItem& s : StudentStore::shared().list()) {
        students.insert(s.localId, s);
    }
    return students;
}

} // namespace

// One period's figures, as the statistics screen computes them on a chip tap.
static void BM_MistakeStatsOfAPeriod(benchmark::State& state)
{
    fillNotebook();
    const QList<MistakeRecord> all = MistakeStore::shared().list(std::nullopt, true);
    const QHash<QString, StudentListItem> students = studentMap();
    // The number given to Arg below arrives here and is cast to the period, so the registered
    // values must be valid RangeKind values.
    const auto range = MistakeStats::RangeKind(state.range(0));
    for (auto _ : state) {
        // The period is counted back from the fixed kToday rather than the real date, so a run on
        // another day works on the same records. The trend also gets the unfiltered list, unlike
        // the other figures.
        const QList<MistakeRecord> records = MistakeStats::applyRange(all, range, kToday);
        benchmark::DoNotOptimize(MistakeStats::overviewText(records, true));
        benchmark::DoNotOptimize(MistakeStats::trendPoints(records, all, range, kToday));
        benchmark::DoNotOptimize(MistakeStats::subjectBars(records));
        benchmark::DoNotOptimize(MistakeStats::causeBars(records));
        benchmark::DoNotOptimize(MistakeStats::sourceBars(records));
        benchmark::DoNotOptimize(MistakeStats::ranking(records, students, true));
    }
}
BENCHMARK(BM_MistakeStatsOfAPeriod)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The report and the list of every mistake, written as workbooks.
static void BM_MistakeBothWorkbooks(benchmark::State& state)
{
    fillNotebook();
    const QList<MistakeRecord> all = MistakeStore::shared().list(std::nullopt, true);
    const QHash<QString, StudentListItem> students = studentMap();
    for (auto _ : state) {
        MistakeExcelService::exportReport(all, students, "全部", "全班");
        MistakeExcelService::exportDetails(all, students, "错题明细.xlsx");
    }
}
BENCHMARK(BM_MistakeBothWorkbooks)->Unit(benchmark::kMillisecond);

// A student's notebook as the student page reads it.
static void BM_MistakeListOfOneStudent(benchmark::State& state)
{
    const QStringList ids = fillNotebook();
    for (auto _ : state) {
        // Of the 2,000 records, 46 name this student: 40 as the first student and 6 as the second
        // of a shared record.
        benchmark::DoNotOptimize(MistakeStore::shared().list(ids.at(7), true));
    }
}
BENCHMARK(BM_MistakeListOfOneStudent)->Unit(benchmark::kMillisecond);
