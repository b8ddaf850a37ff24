/*
 * Drives the seating screen as a teacher would, with clicks, keys, drags, menus and alerts, and
 * then compares what the screen shows with what the store holds. Most tests add students, store a
 * chart with storeWorking, open the screen and act on it; a test that stores no chart starts from
 * the empty 8 × 8 room. Seats are addressed by chart row and column from 0, whichever side is
 * shown, while texts for the teacher count from 1. Alerts have to be answered in the order they
 * appear, as each answer returns the title and message of the alert it closed.
 */
#include "CraftedWorkbook.h"
#include "ScreenTestHelpers.h"
#include "SeatingScreenTestSupport.h"
#include "seating/SeatingAvoidViewController.h"
#include "seating/SeatingLayoutViewController.h"
#include "seating/SeatingStudentPickerViewController.h"
#include "shell/FeatureRouter.h"
#include "shell/FeatureWiring.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SidewaysScroll.h"

#include <QGraphicsEffect>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keeps the order of the buttons in the grid, so two lists taken at different times can be
// compared seat by seat.
QStringList seatTexts(const QList<SeatingSeatButton*>& buttons)
{
    QStringList texts;
    for (SeatingSeatButton* button : buttons) {
        texts.append(button->text());
    }
    return texts;
}

// The order in which the stage shows podium, grid and back row, top first.
QStringList stageOrder(SeatingViewController* screen)
{
    // Sorts by the top edge. y() is measured from the parent widget, so this tells the order only
    // for widgets placed in the same parent.
    QList<QPair<int, QString>> placed{{screen->findChild<QLabel*>("seatingBoard")->y(), "podium"},
                                      {screen->grid()->y(), "grid"},
                                      {screen->findChild<QLabel*>("seatingBack")->y(), "back"}};
    std::sort(placed.begin(), placed.end());
    QStringList order;
    for (const auto& item : placed) {
        order.append(item.second);
    }
    return order;
}

} // namespace

TEST_F(SeatingScreenTest, TheSidebarOpensTheSeatingScreen)
{
    // The module is looked up by its sidebar title, so the features must be registered before the
    // router is asked.
    FeatureWiring::ensureInstalled();
    std::unique_ptr<ViewController> root(FeatureRouter::makeModule("座位表"));
    // The cast gives null for a missing module as well as for one of another type, so one check
    // covers both.
    EXPECT_NE(qobject_cast<SeatingViewController*>(root.get()), nullptr);
}

TEST_F(SeatingScreenTest, ANewClassShowsAnEmptyRoomAndAsksForALayoutOnce)
{
    // Clears the mark that the question was already asked, so that this opening asks it.
    UserDefaults::standard().remove(QString::fromLatin1(SeatingViewController::didPromptLayoutKey));
    openScreen();
    EXPECT_EQ(screen->title(), "座位表  0/64");
    EXPECT_EQ(seatTexts(screen->grid()->seatButtons()), QStringList(64, "空"));
    EXPECT_TRUE(screen->findChild<QLabel*>("seatingHint")->text().startsWith("请先点「布局设置」"));

    EXPECT_EQ(answerAlert("去设置"),
              QStringList({"设置教室布局", "请先到「布局设置」选择教室有几排几列。默认 8×8，最多 20×20。"}));
    auto* editor = qobject_cast<SeatingLayoutViewController*>(top());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "布局设置");
    EXPECT_EQ(editor->rowsField()->textField()->text(), "8");
    EXPECT_EQ(editor->colsField()->textField()->text(), "8");
    nav()->pop();

    // The question belongs to the first use and not to the class: a second class opened on a new
    // screen is not asked about. The short wait gives a delayed alert time to appear before its
    // absence is checked.
    ClassStore::shared().switchTo(addClass("二班"));
    nav()->setRoot(new SeatingViewController);
    QTest::qWait(20);
    EXPECT_TRUE(noAlert());
}

// On a phone-wide screen the action buttons do not all fit: the row shows
// that more lies beyond its edge.
TEST_F(SeatingScreenTest, TheActionsWiderThanANarrowPaneShowThatTheyScroll)
{
    openScreen();
    nav()->resize(420, 800);
    // Lets the new width reach the layout, which sets the scroll bar's range.
    QApplication::processEvents();
    auto* bar = screen->findChild<QScrollArea*>("seatingActionBar");
    // Makes sure the buttons really overflow at this width; otherwise the arrow would prove
    // nothing.
    ASSERT_GT(bar->horizontalScrollBar()->maximum(), 0);
    auto* sideways = bar->findChild<SidewaysScroll*>();
    ASSERT_NE(sideways, nullptr);
    EXPECT_TRUE(sideways->rightArrow()->isVisibleTo(bar));
}

TEST_F(SeatingScreenTest, StudentViewTurnsTheRoom)
{
    const QString girl = addStudent("李小红", "1", Gender::Female);
    const QString boy = addStudent("欧阳明月光", "2", Gender::Male);
    storeWorking({". . . .", ". . . .", ". . . " + girl}, {2});
    SeatingChart chart = SeatingStore::shared().current();
    chart.seat(0, 0)->studentLocalId = boy;
    SeatingStore::shared().save(chart);
    openScreen();

    // A seat shows at most four characters of this five-character name. The background tells boys
    // from girls.
    EXPECT_EQ(seat(0, 0)->text(), "欧阳明月");
    EXPECT_EQ(seat(0, 0)->background(), AppTheme::Colors::primary().color());
    EXPECT_EQ(seat(2, 3)->background(), QColor("#EC4899"));
    EXPECT_EQ(stageOrder(screen), QStringList({"podium", "grid", "back"}));

    QTest::mouseClick(screen->findChild<SegmentedControl*>("seatingViewSwitch"), Qt::LeftButton, {},
                      screen->findChild<SegmentedControl*>("seatingViewSwitch")->segmentRect(1).center());
    QApplication::processEvents();
    // The students' side turns the room by half, so the first button is the last seat of the
    // chart, row 2 and column 3. The button still reports chart coordinates, which is why seat(2,
    // 3) finds the same seat from either side.
    SeatingSeatButton* first = screen->grid()->seatButtons().first();
    EXPECT_EQ(std::make_pair(first->row(), first->col()), std::make_pair(qint64(2), qint64(3)));
    EXPECT_EQ(screen->findChild<QLabel*>("seatingBack")->text(), "后  排（靠近教室后门）");
    EXPECT_EQ(stageOrder(screen), QStringList({"back", "grid", "podium"}));
    // The aisle after chart column 2 still stands between columns 2 and 3.
    const int gapAfter3 = seat(2, 2)->x() - (seat(2, 3)->x() + seat(2, 3)->width());
    // From this side column 3 stands left of column 2, so each gap runs from the right edge of the
    // higher column to the left edge of the lower one.
    const int gapAfter2 = seat(2, 1)->x() - (seat(2, 2)->x() + seat(2, 2)->width());
    EXPECT_GT(gapAfter3, gapAfter2);
}

// Given two 刘洋 seated side by side and one of them kept apart from 王芳,
// each 刘洋's seat carries its number under the name and in its tool tip,
// and the rule says which 刘洋 it keeps apart.
TEST_F(SeatingScreenTest, TwoStudentsOfOneNameDifferOnTheirSeatsAndInTheAvoidRules)
{
    const QString liuA = addStudent("刘洋", "2024004", Gender::Male);
    const QString liuB = addStudent("刘洋", "2024017", Gender::Male);
    const QString wang = addStudent("王芳", "2024002", Gender::Female);
    storeWorking({liuA + " " + liuB + " " + wang + " .", ". . . ."});
    // The rule names the second 刘洋, so a list that showed the bare name or the first one's number
    // would fail below.
    SeatingStore::shared().addAvoid(liuB, wang);
    openScreen();
    const struct {
        qint64 col;
        QString text, mark, tip;
    } cases[] = {
        {0, "刘洋", "2024004", "刘洋（2024004）"},
        {1, "刘洋", "2024017", "刘洋（2024017）"},
        {2, "王芳", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(seat(0, c.col)->text(), c.text);
        EXPECT_EQ(seat(0, c.col)->numberMark(), c.mark);
        EXPECT_EQ(seat(0, c.col)->toolTip(), c.tip);
    }
    // Both seats have the same name and gender, so the number under the name is what has to make
    // the pictures differ.
    EXPECT_NE(seat(0, 0)->grab().toImage(), seat(0, 1)->grab().toImage());

    press("seatingAvoidButton");
    auto* avoid = qobject_cast<SeatingAvoidViewController*>(top());
    ASSERT_NE(avoid, nullptr);
    const QString rule = listTitles(avoid->list()).value(0);
    // Either student may come first in the rule, so both orders are accepted.
    EXPECT_TRUE(rule == "刘洋（2024017）  ×  王芳" || rule == "王芳  ×  刘洋（2024017）")
        << rule.toStdString();
}

// What the menu offers depends on the seat: a blocked one can only be reopened, an empty one can
// be filled or blocked, and an occupied one can also be cleared. Titles count from 1, so row 1,
// column 5 reads 第2排 第6列.
TEST_F(SeatingScreenTest, SeatMenusFollowTheSeat)
{
    const QStringList ids = addStudents(3);
    storeWorking({". . . . . .", ". . . . " + ids[0] + " #"});
    openScreen();

    const struct {
        qint64 row;
        qint64 col;
        QString title;
        QStringList entries;
    } cases[] = {
        {1, 5, "第2排 第6列", {"恢复为空位"}},
        {0, 0, "第1排 第1列", {"安排学生", "标记为不排"}},
        {1, 4, "第2排 第5列", {"安排学生", "清空座位", "标记为不排"}},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(seat(c.row, c.col), Qt::LeftButton);
        QMenu* menu = waitForMenu("seatMenu");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menuTitle(menu), c.title);
        EXPECT_EQ(menuEntries(menu), c.entries);
        // The menu is closed before the next click, so that the next wait finds the menu of the
        // next seat.
        menu->close();
    }

    // A choice is written to the stored chart and redrawn on the seat without a further step to
    // save.
    QTest::mouseClick(seat(1, 5), Qt::LeftButton);
    chooseEntry(waitForMenu("seatMenu"), "恢复为空位");
    EXPECT_FALSE(SeatingStore::shared().current().seat(1, 5)->isBlocked);
    EXPECT_EQ(seat(1, 5)->text(), "空");

    QTest::mouseClick(seat(1, 4), Qt::LeftButton);
    chooseEntry(waitForMenu("seatMenu"), "标记为不排");
    EXPECT_TRUE(SeatingStore::shared().current().seat(1, 4)->isBlocked);
    // Blocking an occupied seat also removes its student. The count shows this, because a student
    // left on a blocked seat would still be counted.
    EXPECT_EQ(SeatingStore::shared().current().seatedCount(), 0);
}

// A seat reached with the keys opens its menu on Enter as on Space.
TEST_F(SeatingScreenTest, EnterOrSpaceOnAFocusedSeatOpensItsMenu)
{
    const QStringList ids = addStudents(1);
    storeWorking({". " + ids[0], ". ."});
    openScreen();
    // Qt tells the main Return key from the Enter key of the number pad, so both are tried.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        seat(0, 1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(seat(0, 1), key);
        QMenu* menu = waitForMenu("seatMenu");
        ASSERT_NE(menu, nullptr) << key;
        EXPECT_EQ(menuTitle(menu), "第1排 第2列") << key;
        menu->close();
    }
}

TEST_F(SeatingScreenTest, PickingAStudentWhoSitsElsewhereMovesThem)
{
    // Added in the order 10, 2, 1a. The picker must list 1a, 2, 10, which is neither this order
    // nor the plain text order, where "10" would come first.
    const QString ten = addStudent("十号", "10");
    const QString two = addStudent("二号", "2");
    const QString first = addStudent("一号", "1a");
    storeWorking({two + " . .", first + " . ."});
    openScreen();

    QTest::mouseClick(seat(1, 0), Qt::LeftButton);
    chooseEntry(waitForMenu("seatMenu"), "安排学生");
    auto* picker = qobject_cast<SeatingStudentPickerViewController*>(top());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), "选择学生");
    QStringList details;
    for (const auto& row : picker->list()->rows()) {
        details.append(row.title + "|" + row.detail);
    }
    EXPECT_EQ(details, QStringList({"一号|学号 1a  ·  当前座位", "二号|学号 2  ·  已入座（将换到这里）",
                                    "十号|学号 10  ·  未入座"}));
    // Row 1 is 二号, who sits at (0, 0). The student moves to the clicked seat (1, 0), and 一号, who
    // sat there, is left without a seat: the two are not swapped.
    clickListRow(picker->list(), 1);
    // Picking a student also closes the picker, so the seating screen is on top again.
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(rowsOf(SeatingStore::shared().current()), QStringList({". . .", two + " . ."}));
    EXPECT_EQ(seat(1, 0)->text(), "二号");
    Q_UNUSED(ten);
}

TEST_F(SeatingScreenTest, HoldingASeatDragsItsStudent)
{
    const QStringList ids = addStudents(2);
    storeWorking({ids[0] + " . #", ". . " + ids[1]});
    openScreen();

    // Hold an occupied seat, carry it over an empty one and let go.
    holdAndCarry(seat(0, 0), seat(1, 1));
    // These states exist only while the button is held, so they are checked before the release:
    // the picture being dragged, the mark on the target and the effect on the seat it came from.
    EXPECT_TRUE(screen->grid()->isDragging());
    EXPECT_NE(screen->grid()->dragSnapshot(), nullptr);
    EXPECT_TRUE(seat(1, 1)->isHighlighted());
    EXPECT_NE(seat(0, 0)->graphicsEffect(), nullptr);
    release(seat(0, 0), seat(1, 1));
    EXPECT_EQ(rowsOf(SeatingStore::shared().current()), QStringList({". . #", ". " + ids[0] + " " + ids[1]}));
    EXPECT_TRUE(noAlert());
    EXPECT_EQ(seat(1, 1)->text(), "学生1");

    // Onto a blocked seat it is refused.
    holdAndCarry(seat(1, 1), seat(0, 2));
    // The pointer is over the blocked seat, yet it is not marked as a target, so the refusal shows
    // before the student is dropped.
    EXPECT_FALSE(seat(0, 2)->isHighlighted());
    release(seat(1, 1), seat(0, 2));
    EXPECT_EQ(answerAlert(), QStringList({"不能换到这里", "「不排」的格子不能作为落点，请先恢复为空位。"}));
    EXPECT_EQ(SeatingStore::shared().current().seat(1, 1)->studentLocalId, ids[0]);
    // A refused drop must clean up like an accepted one, with no seat left under the drag effect.
    for (SeatingSeatButton* button : screen->grid()->seatButtons()) {
        EXPECT_EQ(button->graphicsEffect(), nullptr) << button->objectName().toStdString();
    }
    EXPECT_FALSE(screen->grid()->isDragging());

    // The next click on a seat is an ordinary click.
    QTest::mouseClick(seat(0, 0), Qt::LeftButton);
    EXPECT_NE(waitForMenu("seatMenu"), nullptr);
}

// x and y sit in the chart but have no student records. That leaves nothing to sort by number or
// name, while moving whole columns or rows still works.
TEST_F(SeatingScreenTest, ArrangingWithoutStudentsOffersOnlyTheShifts)
{
    storeWorking({"x y . .", ". . . ."});
    openScreen();
    press("seatingArrangeButton");
    QString message;
    EXPECT_EQ(popoverRows(&message),
              QStringList({"整体右移（列循环）", "整体左移（列循环）", "整体前移（靠讲台）", "整体后移（靠后排）"}));
    EXPECT_EQ(message, "下方可循环平移当前座位；录入学生后还可按学号、成绩等自动排座。");
    choosePopoverRow("整体右移（列循环）");
    EXPECT_EQ(answerAlert(), QStringList({"平移完成", "已整体右移（列循环）。每排 A B C D → D A B C"}));
    // Each student moves one column to the right and the last column wraps to the first: "x y . ."
    // becomes ". x y .", with the empty last seat now in front.
    EXPECT_EQ(rowsOf(SeatingStore::shared().current()).first(), ". x y .");
}

TEST_F(SeatingScreenTest, OneClickArrangementReportsWhatItDid)
{
    addStudents(40);
    openScreen();
    press("seatingArrangeButton");
    QString message;
    const QStringList rows = popoverRows(&message);
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows.first(), "智能综合（推荐）");
    EXPECT_EQ(message, "当前 40 名学生，可用座位 64 个。人多时会自动加排。");
    choosePopoverRow("智能综合（推荐）");
    EXPECT_EQ(answerAlert(), QStringList({"一键排列完成", "已按「智能综合（推荐）」排好。前排安排需关注/弱科，同时男女间隔，并遵守避免相邻。"}));
    EXPECT_EQ(SeatingStore::shared().current().seatedCount(), 40);
    // The title shows the students seated against the seats that can be used.
    EXPECT_EQ(screen->title(), "座位表  40/64");

    // Thirty more make 70 students, and 8 × 8 seats hold 64. One more row gives 9 × 8 = 72, so the
    // arrangement adds exactly one.
    addStudents(30, 41);
    // The screen is already open while the students are added, so it is told of the change before
    // the next arrangement.
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
    press("seatingArrangeButton");
    popoverRows();
    choosePopoverRow("按学号入座");
    EXPECT_EQ(answerAlert().value(1), "已按「按学号入座」排好。按学号从前排左到右、再向后排。 教室已按人数自动加到 9 排 × 8 列。");
    EXPECT_EQ(SeatingStore::shared().current().rows, 9);
}

TEST_F(SeatingScreenTest, RandomFillKeepsSeatedStudentsAndReportsPairs)
{
    const QStringList ids = addStudents(6);
    storeWorking({ids[0] + " " + ids[1] + " . .", ". . . .", ". . . ."});
    // Both students of the rule are still without a seat. Four students have ten free seats to go
    // to, so the rule can be met and the alert has no violation to report.
    SeatingStore::shared().addAvoid(ids[2], ids[3]);
    openScreen();
    press("seatingRandomButton");
    QMenu* menu = waitForMenu("seatingRandomMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findChild<QLabel*>("seatingMenuMessage")->text(), "可用座位 12 个，学生 6 人。过道两侧不算相邻。");
    // This choice leaves the first two students where they are, unlike 全部重排, which the next test
    // uses.
    chooseEntry(menu, "只填空位（遵守避免相邻）");
    EXPECT_EQ(answerAlert(), QStringList({"排座完成", "已完成随机排座。 避免相邻规则已全部满足。"}));
    const SeatingChart stored = SeatingStore::shared().current();
    EXPECT_EQ(stored.seat(0, 0)->studentLocalId, ids[0]);
    EXPECT_EQ(stored.seat(0, 1)->studentLocalId, ids[1]);
    EXPECT_EQ(stored.seatedCount(), 6);
}

// Success must be reported only after the chart has been stored. The trigger makes each update of
// seating_charts fail, and it is created after the screen has opened, so only the two actions
// below run into it.
TEST_F(SeatingScreenTest, AFailedSaveReportsOnlyTheFailure)
{
    addStudents(4);
    openScreen();
    db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON seating_charts BEGIN SELECT RAISE(ABORT, '座位表被锁定'); END");
    press("seatingArrangeButton");
    popoverRows();
    choosePopoverRow("按姓名入座");
    EXPECT_EQ(answerAlert().value(0), "无法保存");
    // No message of success may follow the failure. The same is checked for the random
    // arrangement, which is started from another menu.
    EXPECT_TRUE(noAlert());

    press("seatingRandomButton");
    chooseEntry(waitForMenu("seatingRandomMenu"), "全部重排（遵守避免相邻）");
    EXPECT_EQ(answerAlert().value(0), "无法保存");
    EXPECT_TRUE(noAlert());
    // Neither failed attempt left students in the stored chart.
    EXPECT_EQ(SeatingStore::shared().current().seatedCount(), 0);
}

TEST_F(SeatingScreenTest, TheSheetMenuExportsFromTheShownSideAndImports)
{
    // The name of the exported file carries the date, so the clock is fixed before the export.
    Clock::setFixed(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
    const QStringList ids = addStudents(3);
    storeWorking({ids[0] + " . .", ". . ."});
    openScreen();

    press("seatingSheetButton");
    QMenu* menu = waitForMenu("seatingSheetMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuTitle(menu), "座位表表格");
    EXPECT_EQ(menu->findChild<QLabel*>("seatingMenuMessage")->text(), "导出按当前教师视角；导入按学号或姓名匹配本班学生。");
    EXPECT_EQ(menuEntries(menu), QStringList({"下载导入模板", "导入 Excel", "导出 PDF", "导出 Excel（视角图）"}));
    menu->close();

    auto* side = screen->findChild<SegmentedControl*>("seatingViewSwitch");
    // The menu must name the side now shown, and the export must follow it, which the file name
    // proves.
    QTest::mouseClick(side, Qt::LeftButton, {}, side->segmentRect(1).center());
    press("seatingSheetButton");
    menu = waitForMenu("seatingSheetMenu");
    EXPECT_EQ(menu->findChild<QLabel*>("seatingMenuMessage")->text(), "导出按当前学生视角；导入按学号或姓名匹配本班学生。");
    chooseEntry(menu, "导出 PDF");
    // The sheet need not be open as soon as the entry is chosen, so the test waits for it before
    // reading its file paths.
    ASSERT_TRUE(UiTest::waitUntil([] { return !ShareSheet::openSheets().isEmpty(); }));
    EXPECT_EQ(QFileInfo(ShareSheet::openSheets().first()->filePaths().value(0)).fileName(),
              "座位表_学生视角_2025-03-01.pdf");
    ShareSheet::closeAll();

    // A good import is saved and summed up.
    const QString good = homePath() + "/座位.csv";
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::WriteOnly));
    goodFile.write(QStringLiteral("排,列,学号\n2,3,2\n").toUtf8());
    goodFile.close();
    pickForImport(good);
    EXPECT_EQ(answerAlert(), QStringList({"导入完成", "已安排 1 个座位"}));
    EXPECT_EQ(SeatingStore::shared().current().seat(1, 2)->studentLocalId, ids[1]);

    // A grid that places nothing leaves the stored chart as it was.
    const SeatingChart before = SeatingStore::shared().current();
    const QString empty = homePath() + "/空表.csv";
    QFile emptyFile(empty);
    ASSERT_TRUE(emptyFile.open(QIODevice::WriteOnly));
    // The file can be read as a drawn grid, but its cells are all marked empty. It has no faulty
    // cells to list, so the message asks for the template instead.
    emptyFile.write(QStringLiteral("三年二班座位表\n讲台\n空,空\n").toUtf8());
    emptyFile.close();
    pickForImport(empty);
    EXPECT_EQ(answerAlert(), QStringList({"无法导入", "没有读到有效座位。请使用带「排 / 列 / 学号或姓名」的模板。"}));
    EXPECT_EQ(SeatingStore::shared().current(), before);
}

// Another class's grid whose names partly equal ours: a cell whose 学号 of
// this school is nobody's seats nobody, though its name is ours, and a grid
// of such cells alone is refused; before the chart is replaced the teacher is
// told how many seats it fills and how many students lose theirs, and Enter
// goes back when more lose a seat than get one.
TEST_F(SeatingScreenTest, AGridThatWouldUnseatStudentsAsksFirst)
{
    const QStringList ids{addStudent("王芳", "2024001"), addStudent("李明", "2024002"),
                          addStudent("孙悦", "2024003"), addStudent("周杰", "2024004")};
    storeWorking({ids[0] + " " + ids[1], ids[2] + " " + ids[3]});
    openScreen();
    const SeatingChart before = SeatingStore::shared().current();
    pickForImport(
        writtenFile(homePath() + "/1班.csv", QStringLiteral("讲台\n2023101 李明,2023102 孙悦\n").toUtf8()));
    EXPECT_EQ(answerAlert(),
              QStringList({"无法导入", "有 2 处无法读取，现有座位没有改动。请改正后再导入：\n"
                                       "第2行：第1排第1列：姓名「2023101 李明」不在本班学生中\n"
                                       "第2行：第1排第2列：姓名「2023102 孙悦」不在本班学生中"}));
    EXPECT_EQ(SeatingStore::shared().current(), before);

    const QString grid =
        writtenFile(homePath() + "/1班座位.csv",
                    QStringLiteral("讲台\n2023101 李明,2023102 孙悦\n王芳,2023104 周杰\n").toUtf8());
    pickForImport(grid);
    // The grid places only 王芳, so 李明, 孙悦 and 周杰 would lose their seats. One gains and three lose,
    // which makes going back the answer to Return.
    EXPECT_EQ(ScreenTest::answerAlertWithKey(Qt::Key_Return),
              QStringList({"确认导入", "导入后安排 1 个座位，3 名学生将没有座位。"}));
    QApplication::processEvents();
    EXPECT_EQ(SeatingStore::shared().current(), before);

    pickForImport(grid);
    // The same file again, this time accepted with the button itself. The cells that were skipped
    // are then listed in the summary.
    answerAlert("导入");
    EXPECT_EQ(answerAlert(),
              QStringList({"导入完成", "已安排 1 个座位\n跳过 3 行：\n"
                                       "第2行：第1排第1列：姓名「2023101 李明」不在本班学生中\n"
                                       "第2行：第1排第2列：姓名「2023102 孙悦」不在本班学生中\n"
                                       "第3行：第2排第2列：姓名「2023104 周杰」不在本班学生中"}));
    // 王芳 sat at (0, 0) and now has the place the grid gives her, the first seat of the second row.
    EXPECT_EQ(SeatingStore::shared().current().seat(1, 0)->studentLocalId, ids[0]);
}

// A grid drawn with the class or seat number before each name: a number that
// is nobody's 学号 leaves the seat to the name (a guess the confirmation
// counts), another student's 学号 beside a name seats nobody, and a seat
// number beside a name two students bear decides nothing.
TEST_F(SeatingScreenTest, AGridWithNumbersBeforeTheNamesSeatsTheStudentsItNames)
{
    QStringList ids;
    // The ids keep the order of this list, so ids[5] is 吴磊. Two students are called 刘洋, so that
    // name alone cannot decide a seat.
    for (const auto& [name, number] : QList<QPair<QString, QString>>{{"李明", "2024030101"},
                                                                     {"王芳", "2024030102"},
                                                                     {"孙悦", "2024030103"},
                                                                     {"赵娜", "2024030104"},
                                                                     {"周杰", "2024030105"},
                                                                     {"吴磊", "2024030106"},
                                                                     {"刘洋", "2024030107"},
                                                                     {"刘洋", "2024030108"}}) {
        ids.append(addStudent(name, number));
    }
    openScreen();
    const QString grid = writtenFile(
        homePath() + "/座位.csv", QStringLiteral("讲台\n01 李明,02 王芳,03 孙悦,04 赵娜\n"
                                                 "2024030105 周杰,2024030106 吴磊,7号刘洋,2024030101 孙悦\n")
                                      .toUtf8());
    pickForImport(grid);
    // The six seats are 01 to 04, matched by name because no student has those numbers, and 周杰 and
    // 吴磊, whose number and name agree. Only the first four are guesses, so only they are listed
    // for the teacher to check.
    EXPECT_EQ(answerAlert("导入"),
              QStringList({"确认导入", "导入后安排 6 个座位。\n\n"
                                       "4 行的学号对不上本班学生，按姓名对上：李明、王芳、"
                                       "孙悦、赵娜"}));
    // The other two cells stay out for different reasons: 7号刘洋 fits two students, and 2024030101
    // belongs to 李明 while the cell says 孙悦.
    EXPECT_EQ(answerAlert(),
              QStringList({"导入完成", "已安排 6 个座位\n跳过 2 行：\n"
                                       "第3行：第2排第3列：姓名「7号刘洋」有重名，请改填学号\n"
                                       "第3行：第2排第4列：学号 2024030101 是李明，表中姓名为孙悦"}));
    const SeatingChart chart = SeatingStore::shared().current();
    EXPECT_EQ(chart.seat(0, 0)->studentLocalId, ids[0]);
    EXPECT_EQ(chart.seat(0, 3)->studentLocalId, ids[3]);
    EXPECT_EQ(chart.seat(1, 1)->studentLocalId, ids[5]);
    // A skipped cell leaves its seat empty; neither 刘洋 is put there as a guess.
    EXPECT_EQ(chart.seat(1, 2)->studentLocalId, std::nullopt);
}

// A drawn grid in which no cell names a student of the class would empty the
// chart: it is refused with its cells and the chart, its seats and its saved
// plans stay as they were.
TEST_F(SeatingScreenTest, AGridThatSeatsNobodyLeavesTheChartAndItsPlans)
{
    const QStringList ids = addStudents(3);
    storeWorking({ids[0] + " " + ids[1] + " .", ". # " + ids[2]});
    // Stores a plan beforehand, so that there is one the import could damage.
    SeatingStore::shared().snapshotHistory(QStringLiteral("期中"));
    openScreen();
    const SeatingChart before = SeatingStore::shared().current();
    const QList<SeatingChart> plans = SeatingStore::shared().listHistory();
    const QStringList shown = seatTexts(screen->grid()->seatButtons());

    pickForImport(writtenFile(homePath() + "/别班座位.csv",
                              QStringLiteral("讲台\n钱七,孙八,不排\n周九,,吴十\n").toUtf8()));
    // Four cells are reported, one for each unknown name. The cell marked 不排 and the blank one
    // name nobody and are not counted as faults.
    EXPECT_EQ(answerAlert(), QStringList({"无法导入", "有 4 处无法读取，现有座位没有改动。请改正后再导入：\n"
                                                      "第2行：第1排第1列：姓名「钱七」不在本班学生中\n"
                                                      "第2行：第1排第2列：姓名「孙八」不在本班学生中\n"
                                                      "第3行：第2排第1列：姓名「周九」不在本班学生中\n"
                                                      "第3行：第2排第3列：姓名「吴十」不在本班学生中"}));
    EXPECT_EQ(seatTexts(screen->grid()->seatButtons()), shown);
    // Shows that the list compared above was taken from a filled room; two empty lists would have
    // been equal too.
    EXPECT_EQ(shown.value(0), "学生1");
    EXPECT_EQ(SeatingStore::shared().current(), before);
    EXPECT_EQ(SeatingStore::shared().listHistory(), plans);
}
