#include "BenchHome.h"
#include "duty/DutyStore.h"

#include <QDate>
#include <benchmark/benchmark.h>

// Splitting a class of 60 into six groups, in one transaction.
static void BM_DutySplitSixtyIntoSix(benchmark::State& state)
{
    freshClassWithStudents(60);
    for (auto _ : state) {
        DutyStore::shared().autoSplit(6, 0);
    }
}
BENCHMARK(BM_DutySplitSixtyIntoSix)->Unit(benchmark::kMillisecond);

// An import replacing every group with 60 members each.
static void BM_DutyReplaceAllGroupsSixtyMembersEach(benchmark::State& state)
{
    const QStringList ids = freshClassWithStudents(60);
    const QList<DutyStore::ImportedGroup> groups{{"第1组", ids}, {"第2组", ids}};
    for (auto _ : state) {
        DutyStore::shared().replaceAllGroups(groups);
    }
}
BENCHMARK(BM_DutyReplaceAllGroupsSixtyMembersEach)->Unit(benchmark::kMillisecond);

// This week's seven rosters with twelve groups, as the week pages read them.
static void BM_DutyWeekOfRostersWithTwelveGroups(benchmark::State& state)
{
    freshClassWithStudents(60);
    DutyStore::shared().autoSplit(12, 0);
    const QDate monday(2025, 3, 3);
    for (auto _ : state) {
        for (int day = 0; day < 7; ++day) {
            benchmark::DoNotOptimize(DutyStore::shared().rosters(monday.addDays(day)));
        }
    }
}
BENCHMARK(BM_DutyWeekOfRostersWithTwelveGroups)->Unit(benchmark::kMillisecond);
