/*
 * Times the roll-call screen from input to painted board, driving real widgets with synthetic
 * input. openFullRoom saves students and seating into the shared stores and then opens the screen
 * over them. The benchmarks change the search text or click a tile and then grab the board, which
 * renders it at once. A QApplication has to exist before they run.
 */
#include "BenchHome.h"
#include "attendance/AttendanceTileGrid.h"
#include "attendance/AttendanceViewController.h"
#include "seating/SeatingStore.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <benchmark/benchmark.h>

namespace {

constexpr int kStudents = 60;

// A 20 × 20 room with 60 students seated from the front and the roll call
// shown on its seat board.
std::unique_ptr<AttendanceViewController> openFullRoom()
{
    const QStringList ids = freshClassWithStudents(kStudents);
    SeatingChart chart = SeatingStore::shared().current();
    chart.rows = 20;
    chart.cols = 20;
    chart.aisles = {4, 9, 14};
    // ensureSeats follows the new dimensions and precedes the seat writes below, which index the
    // first sixty seats.
    chart.ensureSeats();
    for (int i = 0; i < ids.size(); ++i) {
        chart.seats[i].studentLocalId = ids.at(i);
    }
    SeatingStore::shared().save(chart);
    auto screen = std::make_unique<AttendanceViewController>();
    screen->resize(1400, 1000);
    screen->show();
    QApplication::processEvents();
    return screen;
}

AttendanceTileGrid* seatGrid(QWidget* screen)
{
    for (AttendanceTileGrid* grid : screen->findChildren<AttendanceTileGrid*>()) {
        // 400 is the 20 × 20 room: the tile count tells the seat board from other grids, and
        // isVisibleTo skips those hidden within the screen.
        if (grid->isVisibleTo(screen) && grid->tiles().size() == 400) {
            return grid;
        }
    }
    return nullptr;
}

void click(QWidget* widget, const QPoint& at)
{
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &press);
    // On release the left button is the one that changed, but no button is held any more.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(widget, &release);
}

} // namespace

// A search keystroke: the board rebuilt and painted.
static void BM_RollCallBoardRedrawOnKeystroke(benchmark::State& state)
{
    auto screen = openFullRoom();
    auto* search = screen->findChild<QLineEdit*>(QStringLiteral("attendanceSearch"));
    auto* board = screen->findChild<QScrollArea*>(QStringLiteral("attendanceBoard"));
    bool narrow = false;
    for (auto _ : state) {
        // The text has to differ each time, because QLineEdit signals no change for equal text. 学生
        // occurs in all sixty names, 学生1 in eleven: 学生1 and 学生10 to 学生19.
        narrow = !narrow;
        search->setText(narrow ? QStringLiteral("学生1") : QStringLiteral("学生"));
        benchmark::DoNotOptimize(board->grab());
    }
}
BENCHMARK(BM_RollCallBoardRedrawOnKeystroke)->Unit(benchmark::kMillisecond);

// A tap on a seated student: the mark written and committed, the screen
// reloaded and the board painted again.
static void BM_RollCallTapToRepaintedBoard(benchmark::State& state)
{
    auto screen = openFullRoom();
    auto* board = screen->findChild<QScrollArea*>(QStringLiteral("attendanceBoard"));
    for (auto _ : state) {
        // Looked up anew each time, as the reload after a tap may have replaced the grid.
        AttendanceTileGrid* grid = seatGrid(screen.get());
        click(grid, grid->tileRect(0).center());
        benchmark::DoNotOptimize(board->grab());
        state.PauseTiming();
        // Widgets dropped with deleteLater are destroyed here, off the clock; no event loop runs
        // between iterations to do it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RollCallTapToRepaintedBoard)->Unit(benchmark::kMillisecond);

