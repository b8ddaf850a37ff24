/*
 * Times the points ledger and the board that shows it. classWithBusyLedger writes a large ledger
 * straight into the database; the store benchmarks then read its totals, or add an entry and read
 * back what the board needs. The click benchmark goes through the real screen, sending mouse
 * events to its list and repainting. The pet pictures need no class and are rendered directly.
 */
#include "BenchHome.h"
#include "platform/Clock.h"
#include "points/PointBoardViewController.h"
#include "points/PointPetIllustrationRenderer.h"
#include "points/PointStore.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentDateFormat.h"
#include "ui_kit/NavigationController.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDate>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

namespace {

// A class of 55 students with 100,000 ledger entries over the last 200 days,
// written straight into the table as a year of scoring would leave them.
QStringList classWithBusyLedger()
{
    const QStringList ids = freshClassWithStudents(55);
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QDate today = Clock::today();
    SQLiteDatabase& db = SQLiteDatabase::shared();
    db.transaction([&] {
        for (int i = 0; i < 100000; ++i) {
            // Entry i goes to student i % 55 on the day i % 200 days before today, which makes 500
            // entries a day and about 1,818 for each student. Every seventh entry takes a point
            // away and the others add two, so entry 7 is -1 and entry 8 is +2.
            db.execute(QStringLiteral("INSERT INTO point_entries(local_id, owner_user_id, student_local_id, title, "
                                      "delta, occur_date, created_at, updated_at, sync_status, sync_version) "
                                      "VALUES(?, ?, ?, '课堂发言', ?, ?, ?, ?, 'pending_create', 1)"),
                       {SQLiteValue::text(QStringLiteral("e%1").arg(i)), SQLiteValue::text(classId),
                        SQLiteValue::text(ids.at(i % ids.size())), SQLiteValue::integer(i % 7 == 0 ? -1 : 2),
                        SQLiteValue::text(StudentDateFormat::day(today.addDays(-(i % 200)))),
                        SQLiteValue::integer(i), SQLiteValue::integer(i)});
        }
    });
    return ids;
}

} // namespace

static void BM_PointSummariesRanked(benchmark::State& state)
{
    classWithBusyLedger();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PointStore::shared().summaries(true));
    }
}
BENCHMARK(BM_PointSummariesRanked)->Unit(benchmark::kMillisecond);

static void BM_PointPointsMap(benchmark::State& state)
{
    // The ledger is built anew, so this benchmark does not depend on whether another ran before
    // it.
    classWithBusyLedger();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PointStore::shared().pointsMap());
    }
}
BENCHMARK(BM_PointPointsMap)->Unit(benchmark::kMillisecond);

// One tap on the board: the entry, then what the board reads to reload.
static void BM_PointScoringWithBoardReload(benchmark::State& state)
{
    const QStringList ids = classWithBusyLedger();
    PointStore& store = PointStore::shared();
    int next = 0;
    for (auto _ : state) {
        // Taps go through the students in turn. Each pass leaves one more entry behind, which
        // hardly changes the load next to the 100,000 already there.
        store.apply(ids.at(next++ % ids.size()), QStringLiteral("课堂发言"), 2);
        benchmark::DoNotOptimize(store.settings());
        benchmark::DoNotOptimize(store.listRules());
        // The totals are read after the entry is applied, so they have to take in the new points.
        benchmark::DoNotOptimize(store.summaries(true));
    }
}
BENCHMARK(BM_PointScoringWithBoardReload)->Unit(benchmark::kMillisecond);

// Every species drawn afresh at the picker's 26-pt size on a screen of scale 2.
static void BM_PointPetAllPicturesAt26(benchmark::State& state)
{
    for (auto _ : state) {
        // The loop covers the whole set of species, so one iteration's time is for all pictures
        // together and grows when a species is added.
        for (const PointPetSpecies& species : PointPetSpecies::allCases()) {
            benchmark::DoNotOptimize(PointPetIllustrationRenderer::render(species, 26, 2));
        }
    }
}
BENCHMARK(BM_PointPetAllPicturesAt26)->Unit(benchmark::kMillisecond);

// A click on a student in "点名加分" until the board has repainted its rows.
static void BM_PointBoardScoringClickRepaint(benchmark::State& state)
{
    classWithBusyLedger();
    NavigationController navigation(new PointBoardViewController);
    navigation.resize(1000, 760);
    navigation.show();
    // Lets the pending show and layout events run first; the row rectangles used below would
    // otherwise not be settled.
    QCoreApplication::processEvents();
    // The cast is unchecked and holds because the board is the only controller put into this
    // navigation.
    auto* board = static_cast<PointBoardViewController*>(navigation.topViewController());
    auto* rows = board->findChild<QAbstractItemView*>(QStringLiteral("pointRows"));
    int next = 0;
    for (auto _ : state) {
        // The first rows are in view at this size.
        const QRect row = rows->visualRect(rows->model()->index(next++ % 5, 0));
        // A point 8 pixels inside the row's top left corner. The rectangle is asked for again on
        // each pass, as scoring may change the rows.
        const QPointF at = row.topLeft() + QPoint(8, 8);
        // Events go to the viewport, since that is the widget of an item view that receives the
        // mouse. A press lists the left button as held, while the release below lists none, as Qt
        // reports a real click.
        QMouseEvent press(QEvent::MouseButtonPress, at, rows->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, {});
        QCoreApplication::sendEvent(rows->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, rows->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, {});
        QCoreApplication::sendEvent(rows->viewport(), &release);
        // Paints at once instead of queuing an update, so that the drawing falls within the
        // measured time.
        board->repaint();
    }
}
BENCHMARK(BM_PointBoardScoringClickRepaint)->Unit(benchmark::kMillisecond);
