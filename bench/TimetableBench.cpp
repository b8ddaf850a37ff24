#include "BenchHome.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentStore.h"
#include "timetable/TimetableExcelService.h"
#include "timetable/TimetableStore.h"

#include <QFile>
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

// A 5,000-row CSV import into a seven-day board in its one transaction. Rows
// name every slot with single custom weeks, so about a third are written and
// the rest are refused as overlaps, each through the store's full checks.
static void BM_ImportFiveThousandRowCsv(benchmark::State& state)
{
    constexpr int kRows = 5000;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<TimetablePeriod> periods = freshSevenDayBoard();
        const QString classId = ClassStore::shared().requireCurrentClassId();
        QByteArray csv = "星期,节次,科目,教室,任课教师,上课周次,自定义周次,备注\n";
        for (int i = 0; i < kRows; ++i) {
            const TimetablePeriod& period = periods[(i / 7) % periods.size()];
            csv += QStringLiteral("周%1,%2,%3,301,王老师,自定义周次,%4,\n")
                       .arg(TimetableWeekday::fromRawValue(i % 7 + 1)->shortTitle(), period.title,
                            i % 2 ? QStringLiteral("数学") : QStringLiteral("语文"))
                       .arg((i / 84) % 20 + 1)
                       .toUtf8();
        }
        const QString path = qEnvironmentVariable("KIVORA_HOME") + QStringLiteral("/import.csv");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(csv);
        file.close();
        state.ResumeTiming();
        const TimetableExcelImportResult result = TimetableExcelService::importFile(path, true, classId);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ImportFiveThousandRowCsv)->Unit(benchmark::kMillisecond)->Iterations(3);
