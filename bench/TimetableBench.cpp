#include "BenchHome.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentStore.h"
#include "timetable/TimetableStore.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLessons = 300;

// A fresh class whose current board has seven days and the twelve default periods.
QList<TimetablePeriod> freshSevenDayBoard()
{
    freshBenchHome();
    StudentStore::shared().migrate();
    ClassStore::shared().bootstrap();
    TimetableStore& store = TimetableStore::shared();
    store.saveWeekdayCount(7);
    return store.listPeriods(store.currentBoard().localId);
}

// Lesson i goes into slot i mod 84 with its own five weeks of the term, so a
// slot holds up to four lessons whose weeks never overlap.
TimetableLesson lessonNumber(int i, const QList<TimetablePeriod>& periods, const QString& classId)
{
    const int slots = int(periods.size()) * 7;
    const int slot = i % slots;
    const int group = i / slots;
    TimetableLesson lesson = TimetableLesson::blank(classId, periods.first().boardLocalId,
                                                    TimetableWeekday::fromRawValue(slot / 12 + 1).value(),
                                                    periods[slot % 12].localId, TimetableWeekRule::Custom);
    lesson.weekCustom = QStringLiteral("%1-%2").arg(group * 5 + 1).arg(group * 5 + 5);
    lesson.subject = Subject(i % 2 ? QStringLiteral("math") : QStringLiteral("chinese"));
    return lesson;
}

QList<TimetableLesson> threeHundredLessons()
{
    const QList<TimetablePeriod> periods = freshSevenDayBoard();
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QList<TimetableLesson> lessons;
    for (int i = 0; i < kLessons; ++i) {
        lessons.append(lessonNumber(i, periods, classId));
    }
    return lessons;
}

void saveAll(const QList<TimetableLesson>& lessons)
{
    for (const TimetableLesson& lesson : lessons) {
        TimetableStore::shared().saveLesson(lesson, false);
    }
}

} // namespace

// What the spreadsheet import does: 300 lessons saved without notification in
// its one transaction, every save with the store's full checks.
static void BM_SaveThreeHundredLessons(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QList<TimetableLesson> lessons = threeHundredLessons();
        state.ResumeTiming();
        SQLiteDatabase::shared().transaction([&] { saveAll(lessons); });
    }
    state.SetItemsProcessed(state.iterations() * kLessons);
}
BENCHMARK(BM_SaveThreeHundredLessons)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same 300 saves, each committed on its own (the disk's sync per commit
// dominates the wall time; the CPU time is the store's own work).
static void BM_SaveThreeHundredLessonsEachCommitted(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QList<TimetableLesson> lessons = threeHundredLessons();
        state.ResumeTiming();
        saveAll(lessons);
    }
    state.SetItemsProcessed(state.iterations() * kLessons);
}
BENCHMARK(BM_SaveThreeHundredLessonsEachCommitted)->Unit(benchmark::kMillisecond)->Iterations(3);
