#include "spreadsheet/ExcelIO.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 50000;
constexpr int kColumns = 10;

// A roster-like table: numbers, names, phone numbers, dates and notes.
const SheetRows& benchTable() {
    static const SheetRows rows = [] {
        SheetRows table;
        table.reserve(kRows);
        for (int r = 0; r < kRows; ++r) {
            QStringList row;
            row.reserve(kColumns);
            row << QString::number(2024000000 + r) << QStringLiteral("学生%1").arg(r)
                << (r % 2 ? QStringLiteral("男") : QStringLiteral("女")) << QString::number(13800000000LL + r)
                << QStringLiteral("2010-%1-%2").arg(r % 12 + 1).arg(r % 28 + 1)
                << QStringLiteral("三年级二班") << QString::number(60 + r % 41)
                << QStringLiteral("备注 & <说明> %1").arg(r) << QStringLiteral("家长%1").arg(r % 997)
                << QString::number(r * 0.5);
            table.append(row);
        }
        return table;
    }();
    return rows;
}

} // namespace

static void BM_WriteWorkbook50k(benchmark::State& state) {
    const SheetRows& rows = benchTable();
    for (auto _ : state) {
        const QByteArray workbook = ExcelIO::writeXLSX(QStringLiteral("学生名单"), rows);
        benchmark::DoNotOptimize(workbook.constData());
        state.counters["bytes"] = static_cast<double>(workbook.size());
    }
}
BENCHMARK(BM_WriteWorkbook50k)->Unit(benchmark::kMillisecond);

static void BM_ReadWorkbook50k(benchmark::State& state) {
    const QByteArray workbook = ExcelIO::writeXLSX(QStringLiteral("学生名单"), benchTable());
    for (auto _ : state) {
        const SheetRows rows = ExcelIO::readXLSX(workbook);
        if (rows.size() != kRows) {
            state.SkipWithError("workbook did not read back");
        }
    }
}
BENCHMARK(BM_ReadWorkbook50k)->Unit(benchmark::kMillisecond);

static void BM_ReadCsv50k(benchmark::State& state) {
    const QByteArray csv = ExcelIO::writeCSV(benchTable());
    for (auto _ : state) {
        const SheetRows rows = ExcelIO::readCSV(csv);
        if (rows.size() != kRows) {
            state.SkipWithError("CSV did not read back");
        }
    }
}
BENCHMARK(BM_ReadCsv50k)->Unit(benchmark::kMillisecond);
