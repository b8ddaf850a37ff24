/*
 * Times writing a seating chart as a PDF, a workbook and an import template, and reading the last
 * two back in. registerRoom adds these five benchmarks for one room size, and the initialiser of a
 * constant calls it for two sizes, so the benchmarks register themselves during static
 * initialisation. Each benchmark builds its room before its timed loop, which then only reads it.
 */
#include "BenchHome.h"
#include "seating/SeatingExcelService.h"
#include "seating/SeatingExport.h"
#include "seating/SeatingPreset.h"
#include "storage/ClassStore.h"
#include "storage/StudentStore.h"

#include <benchmark/benchmark.h>

namespace {

// The same students are held twice: as a list for the import, and by id for the exports, which
// receive only ids in the chart's seats.
struct SeatedRoom {
    SeatingChart chart;
    QList<StudentListItem> students;
    QHash<QString, StudentListItem> byId;
};

// A room of rows × cols with `seated` students filling it from the front and
// a few blocked seats and aisles, in a fresh installation with one class.
SeatedRoom room(qint64 rows, qint64 cols, int seated)
{
    freshBenchHome();
    StudentStore::shared().migrate();
    ClassStore::shared().bootstrap();
    SeatedRoom result{SeatingChart::blank(ClassStore::shared().currentClassId(), SeatingPreset::all().first()), {}, {}};
    result.chart.rows = rows;
    result.chart.cols = cols;
    // Gives 1 and 4 for 8 columns, 1 and 10 for 20.
    result.chart.aisles = {1, cols / 2};
    // Has to follow the new rows and cols, because the loop below fills seats meant for this size
    // and not for the preset's.
    result.chart.ensureSeats();
    // Stops at the last seat if `seated` is larger than the room, so the list and the map hold
    // only students who have a seat.
    for (int i = 0; i < seated && i < result.chart.seats.size(); ++i) {
        StudentListItem item;
        item.localId = QStringLiteral("student-%1").arg(i);
        item.name = QStringLiteral("学生%1号").arg(i);
        item.studentNo = QString::number(2024001 + i);
        result.students.append(item);
        result.byId.insert(item.localId, item);
        result.chart.seats[i].studentLocalId = item.localId;
    }
    // last() needs at least one seat, so rows and cols must be positive.
    result.chart.seats.last().isBlocked = true;
    return result;
}

// The lambdas capture by value because they run after this call has returned. The name ends each
// benchmark's own, as in BM_SeatingPdfSixtyOnEightByEight.
void registerRoom(const char* name, qint64 rows, qint64 cols, int seated)
{
    const QString suffix = QString::fromLatin1(name);
    benchmark::RegisterBenchmark(("BM_SeatingPdf" + suffix).toStdString().c_str(), [=](benchmark::State& state) {
        const SeatedRoom seats = room(rows, cols, seated);
        for (auto _ : state) {
            benchmark::DoNotOptimize(SeatingExport::pdf(seats.chart, seats.byId, true));
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_SeatingWorkbook" + suffix).toStdString().c_str(), [=](benchmark::State& state) {
        const SeatedRoom seats = room(rows, cols, seated);
        for (auto _ : state) {
            benchmark::DoNotOptimize(SeatingExport::excel(seats.chart, seats.byId, true));
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_SeatingTemplate" + suffix).toStdString().c_str(), [=](benchmark::State& state) {
        const SeatedRoom seats = room(rows, cols, seated);
        for (auto _ : state) {
            benchmark::DoNotOptimize(SeatingExcelService::templateFile(seats.chart, seats.byId));
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_SeatingImportWorkbook" + suffix).toStdString().c_str(),
                                 [=](benchmark::State& state) {
                                     const SeatedRoom seats = room(rows, cols, seated);
                                     // Written once before the timing, so the loop measures the
                                     // import alone. The file has to stay in place until the last
                                     // iteration.
                                     const QString path = SeatingExport::excel(seats.chart, seats.byId, true);
                                     for (auto _ : state) {
                                         benchmark::DoNotOptimize(
                                             SeatingExcelService::importFile(path, seats.chart, seats.students));
                                     }
                                 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_SeatingImportTemplate" + suffix).toStdString().c_str(),
                                 [=](benchmark::State& state) {
                                     const SeatedRoom seats = room(rows, cols, seated);
                                     const QString path = SeatingExcelService::templateFile(seats.chart, seats.byId);
                                     for (auto _ : state) {
                                         benchmark::DoNotOptimize(
                                             SeatingExcelService::importFile(path, seats.chart, seats.students));
                                     }
                                 })
        ->Unit(benchmark::kMillisecond);
}

// A class of 60 on 8 × 8, and a full 20 × 20 room.
const bool registered = [] {
    registerRoom("SixtyOnEightByEight", 8, 8, 60);
    // 400 is 20 × 20, so each seat gets a student.
    registerRoom("FullTwentyByTwenty", 20, 20, 400);
    return true;
}();

} // namespace
