#include "ScaleTiming.h"
#include "ScaledClass.h"
#include "attendance/BehaviorViewController.h"
#include "comments/CommentManageViewController.h"
#include "homework/HomeworkAssignment.h"
#include "homework/HomeworkCheckViewController.h"
#include "homework/HomeworkStatus.h"
#include "homework/HomeworkStore.h"
#include "platform/Clock.h"
#include "points/PointBoardViewController.h"
#include "points/PointStore.h"
#include "storage/BehaviorKind.h"
#include "storage/ClassStore.h"
#include "storage/CommentKind.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStore.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RowListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

// How the per-student lists other than the roster grow with the class: 在校表现,
// 作业 检查, 评语管理 and 学生积分 at 50, 500, 2,000 and 4,000 students. For
// each, a search keystroke (where the screen has a search field) and one
// change of one student, from the teacher's click or the store's write to the
// repainted screen; each with the median time and its growth per doubling.

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
// The rows the changes go to, all in view at this size.
constexpr int kRowsInView = 5;

const QString kLongComment =
    QStringLiteral("该生本学期学习态度端正，上课认真听讲，能积极举手发言，作业书写工整。"
                   "与同学相处融洽，乐于帮助他人，积极参加班级活动。"
                   "希望今后在数学思维上多下功夫，课后多做拓展练习，争取更大的进步。");
const QString kShortComment = QStringLiteral("表现很好，继续保持。");

QString today()
{
    return StudentDateFormat::day(Clock::today());
}

// The screen in its navigation stack at the window's size, shown and painted.
std::unique_ptr<NavigationController> open(ViewController* screen)
{
    auto navigation = std::make_unique<NavigationController>(screen);
    navigation->resize(kWidth, kHeight);
    navigation->show();
    QApplication::processEvents();
    navigation->repaint();
    return navigation;
}

void close(std::unique_ptr<NavigationController> navigation)
{
    navigation.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// `change(n)` for the nth iteration, each until the screen has repainted.
void timeChanges(benchmark::State& state, const std::string& measure, NavigationController& navigation,
                 const std::function<void(int)>& change)
{
    std::vector<double> times;
    int next = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        change(next++);
        QApplication::processEvents();
        navigation.repaint();
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    ScaleTiming::reportMedian(state, measure, times);
}

void click(QWidget* viewport, const QPoint& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      {});
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(viewport, &release);
}

// A click on the `part`th chip or button of a painted row.
void clickPart(RowListView* list, int row, int part)
{
    click(list->viewport(), list->partRects(list->model()->index(row, 0)).at(part).center());
}

// A class whose every tenth student has a note today.
QStringList classWithNotes(int count)
{
    const QStringList ids = fillScaledClass(count);
    SQLiteDatabase::shared().transaction([&] {
        for (qsizetype i = 0; i < ids.size(); i += 10) {
            StudentStore::shared().addBehavior(ids.at(i), today(), BehaviorKind::Praise,
                                               QStringLiteral("课堂发言积极"));
        }
    });
    return ids;
}

// A class with one assignment in which every seventh student is missing,
// every other one of them with a note.
HomeworkAssignment classWithAssignment(int count)
{
    const QStringList ids = fillScaledClass(count);
    HomeworkStore& store = HomeworkStore::shared();
    HomeworkAssignment assignment = HomeworkAssignment::blank(
        ClassStore::shared().requireCurrentClassId(), Subject::other(), QStringLiteral("练习册 第3课"));
    SQLiteDatabase::shared().transaction([&] {
        store.saveAssignment(assignment);
        for (qsizetype i = 0; i < ids.size(); i += 7) {
            store.setStatus(assignment.localId, ids.at(i), HomeworkStatus::Missing, true);
        }
        for (qsizetype i = 0; i < ids.size(); i += 14) {
            store.updateNote(assignment.localId, ids.at(i), QStringLiteral("第5页漏做"));
        }
    });
    return assignment;
}

// A class where three students in four have a comment, most of them a full
// paragraph and some one short line.
QStringList classWithComments(int count)
{
    const QStringList ids = fillScaledClass(count);
    SQLiteDatabase::shared().transaction([&] {
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (i % 4 != 0) {
                StudentStore::shared().upsertComment(ids.at(i), CommentKind::TermEnd, QString(),
                                                     i % 4 == 1 ? kShortComment : kLongComment,
                                                     QStringLiteral("auto"), false);
            }
        }
    });
    return ids;
}

// A class where every third student has points.
void classWithPoints(int count)
{
    const QStringList ids = fillScaledClass(count);
    SQLiteDatabase::shared().transaction([&] {
        for (qsizetype i = 0; i < ids.size(); i += 3) {
            PointStore::shared().apply(ids.at(i), QStringLiteral("课堂发言"), 2);
        }
    });
}

} // namespace

static void BM_BehaviorSearchKeystrokeByClassSize(benchmark::State& state)
{
    classWithNotes(int(state.range(0)));
    auto navigation = open(new BehaviorViewController);
    ScaleTiming::timeKeystrokes(state, "behavior keystroke", *navigation,
                                navigation->findChild<QLineEdit*>(QStringLiteral("behaviorSearch")));
    close(std::move(navigation));
}

// A note saved from a chip's dialog: the store's write and what its
// notification asks the screen to read again.
static void BM_BehaviorNoteSavedByClassSize(benchmark::State& state)
{
    const QStringList ids = classWithNotes(int(state.range(0)));
    auto navigation = open(new BehaviorViewController);
    timeChanges(state, "behavior change", *navigation, [&](int n) {
        StudentStore::shared().addBehavior(ids.at(n % kRowsInView), today(), BehaviorKind::Homework,
                                           QStringLiteral("作业订正及时"));
    });
    close(std::move(navigation));
}

static void BM_HomeworkCheckSearchKeystrokeByClassSize(benchmark::State& state)
{
    const HomeworkAssignment assignment = classWithAssignment(int(state.range(0)));
    auto navigation = open(new HomeworkCheckViewController(assignment));
    ScaleTiming::timeKeystrokes(state, "homework keystroke", *navigation,
                                navigation->findChild<QLineEdit*>(QStringLiteral("homeworkSearch")));
    close(std::move(navigation));
}

// A click on a status chip of a student in view.
static void BM_HomeworkCheckStatusClickByClassSize(benchmark::State& state)
{
    const HomeworkAssignment assignment = classWithAssignment(int(state.range(0)));
    auto navigation = open(new HomeworkCheckViewController(assignment));
    auto* list = navigation->findChild<RowListView*>(QStringLiteral("homeworkStudents"));
    timeChanges(state, "homework change", *navigation, [&](int n) {
        // Each row gets a status other than the one it has.
        clickPart(list, n % kRowsInView, (n + n / kRowsInView) % 5);
    });
    close(std::move(navigation));
}

static void BM_CommentSearchKeystrokeByClassSize(benchmark::State& state)
{
    classWithComments(int(state.range(0)));
    auto navigation = open(new CommentManageViewController);
    ScaleTiming::timeKeystrokes(state, "comment keystroke", *navigation,
                                navigation->findChild<QLineEdit*>(QStringLiteral("commentSearchField")));
    close(std::move(navigation));
}

// One student's comment saved, as the comment editor saves it.
static void BM_CommentSavedByClassSize(benchmark::State& state)
{
    const QStringList ids = classWithComments(int(state.range(0)));
    auto navigation = open(new CommentManageViewController);
    timeChanges(state, "comment change", *navigation, [&](int n) {
        StudentStore::shared().upsertComment(ids.at(n % kRowsInView), CommentKind::TermEnd, QString(),
                                             n % 2 ? kShortComment : kLongComment, QStringLiteral("manual"),
                                             true);
    });
    close(std::move(navigation));
}

// A click on a student in "点名加分" with the first rule chosen.
static void BM_PointBoardScoringClickByClassSize(benchmark::State& state)
{
    classWithPoints(int(state.range(0)));
    auto navigation = open(new PointBoardViewController);
    auto* list = navigation->findChild<RowListView*>(QStringLiteral("pointRows"));
    timeChanges(state, "point change", *navigation, [&](int n) {
        const QRect row = list->visualRect(list->model()->index(n % kRowsInView, 0));
        click(list->viewport(), row.topLeft() + QPoint(8, 8));
    });
    close(std::move(navigation));
}

#define KIVORA_CLASS_SIZES(bench)                                                                            \
    BENCHMARK(bench)->Arg(50)->Arg(500)->Arg(2000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond)

KIVORA_CLASS_SIZES(BM_BehaviorSearchKeystrokeByClassSize);
KIVORA_CLASS_SIZES(BM_BehaviorNoteSavedByClassSize);
KIVORA_CLASS_SIZES(BM_HomeworkCheckSearchKeystrokeByClassSize);
KIVORA_CLASS_SIZES(BM_HomeworkCheckStatusClickByClassSize);
KIVORA_CLASS_SIZES(BM_CommentSearchKeystrokeByClassSize);
KIVORA_CLASS_SIZES(BM_CommentSavedByClassSize);
KIVORA_CLASS_SIZES(BM_PointBoardScoringClickByClassSize);
