#include "MistakeBenchData.h"
#include "mistakes/MistakeListViewController.h"
#include "mistakes/MistakeStatsViewController.h"
#include "platform/Clock.h"
#include "ui_kit/ChipRow.h"

#include <QApplication>
#include <QAbstractButton>
#include <benchmark/benchmark.h>

// The class notebook of 2,000 records reloaded under 全部, as a change
// notification reloads it (store read, chips, rows, summary).
static void BM_MistakeListReload(benchmark::State& state)
{
    fillNotebook();
    Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
    MistakeListViewController list;
    list.resize(1000, 800);
    list.show();
    for (auto _ : state) {
        list.reload();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MistakeListReload)->Unit(benchmark::kMillisecond);

// The statistics of 2,000 records drawn again for another period (a chip click).
static void BM_MistakeStatsRender(benchmark::State& state)
{
    fillNotebook();
    Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
    MistakeStatsViewController stats(std::nullopt, std::nullopt);
    stats.resize(1000, 800);
    stats.show();
    ChipRow* chips = stats.findChild<ChipRow*>("mistakeRangeChips");
    int chip = 0;
    for (auto _ : state) {
        chip = (chip + 1) % 4;
        chips->chip(chip)->click();
        stats.repaint();
    }
}
BENCHMARK(BM_MistakeStatsRender)->Unit(benchmark::kMillisecond);
