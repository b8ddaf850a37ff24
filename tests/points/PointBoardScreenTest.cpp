#include "ModelChangeSpy.h"
#include "PaintedListDriver.h"
#include "PointScreenFixture.h"
#include "ScreenTestHelpers.h"
#include "points/PointBoardRows.h"
#include "points/PointBoardViewController.h"
#include "points/PointStudentViewController.h"
#include "shell/MacRootSplitController.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/SegmentedControl.h"

#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <limits>

class PointBoardScreenTest : public PointScreenFixture {
protected:
    PointBoardViewController* openBoard() { return open(new PointBoardViewController); }

    static QString undoText(PointBoardViewController* board)
    {
        auto* bar = board->findChild<QWidget*>("pointUndoBar");
        return bar->isVisible() ? board->findChild<QLabel*>("pointUndoText")->text()
                                : QStringLiteral("<hidden>");
    }

    static RowListView* listOf(PointBoardViewController* board)
    {
        return PaintedList::find(board, "pointRows");
    }

    static void clickRow(PointBoardViewController* board, int row)
    {
        ASSERT_LT(row, listOf(board)->model()->rowCount());
        PaintedList::clickRow(listOf(board), row);
    }

    // What the row shows under `role`.
    static QVariant shownAt(PointBoardViewController* board, int row, int role)
    {
        return listOf(board)->model()->index(row, 0).data(role);
    }

    static void selectRule(PointBoardViewController* board, const QString& title)
    {
        for (int index = 0; index < board->rules().size(); ++index) {
            if (board->rules().at(index).title == title) {
                QAbstractButton* chip = board->findChild<ChipRow*>("pointRuleChips")->chip(index);
                ASSERT_NE(chip, nullptr);
                QTest::mouseClick(chip, Qt::LeftButton);
                ASSERT_EQ(board->selectedRuleId(), board->rules().at(index).localId);
                return;
            }
        }
        FAIL() << "no rule " << title.toStdString();
    }

    static void switchMode(PointBoardViewController* board, int index)
    {
        auto* control = board->findChild<SegmentedControl*>("pointModeControl");
        QTest::mouseClick(control, Qt::LeftButton, {}, control->segmentRect(index).center());
        QApplication::processEvents();
    }

    static QStringList rowNames(PointBoardViewController* board) { return PaintedList::names(listOf(board)); }
};

TEST_F(PointBoardScreenTest, TheSidebarOpensTheBoardReadyToScore)
{
    MacRootSplitController root;
    root.resize(1100, 760);
    root.show();
    StoreNotifications::postSelectFeature("学生积分");
    auto* board = qobject_cast<PointBoardViewController*>(root.detailNav()->topViewController());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->title(), "学生积分");
    EXPECT_EQ(board->findChild<SegmentedControl*>("pointModeControl")->selectedIndex(), 0);
    auto* chips = board->findChild<ChipRow*>("pointRuleChips");
    QStringList titles;
    for (const ChipItem& chip : chips->items()) {
        titles << chip.title;
    }
    EXPECT_EQ(titles, QStringList({"课堂发言 +2", "作业优秀 +2", "值日认真 +1", "助人为乐 +3", "迟到 -1",
                                   "未交作业 -1", "纪律提醒 -2"}));
    EXPECT_EQ(chips->selectedIndex(), 0);
    EXPECT_EQ(board->findChild<QLabel*>("pointHint")->text(), "已选规则：点学生立即记分。右侧可看流水。");
    auto* empty = board->findChild<QLabel*>("pointEmpty");
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), "还没有学生。请先在「学生管理」添加。");
    QTest::mouseClick(root.detailNav()->navigationBar()->findChild<QAbstractButton*>("pointCustomButton"),
                      Qt::LeftButton);
    EXPECT_EQ(PopoverHost::current(), nullptr);
}

TEST_F(PointBoardScreenTest, ScoringShowsTheUndoBarForTheLatestEntry)
{
    const QString zhang = addStudent("张三", "1");
    PointBoardViewController* board = openBoard();
    clickRow(board, 0);
    EXPECT_EQ(undoText(board), "张三  +2  课堂发言");
    EXPECT_EQ(shownAt(board, 0, PointBoardRows::PointsTextRole).toString(), "2");
    Clock::advance(1000);
    selectRule(board, "助人为乐");
    clickRow(board, 0);
    EXPECT_EQ(undoText(board), "张三  +3  助人为乐");
    EXPECT_EQ(board->undoHideTimer()->interval(), 5000);
    EXPECT_GT(board->undoHideTimer()->remainingTime(), 4500);

    QTest::mouseClick(board->findChild<QPushButton*>("pointUndoButton"), Qt::LeftButton);
    QStringList left;
    for (const PointEntry& entry : points().listEntries(zhang)) {
        left << entry.title;
    }
    EXPECT_EQ(left, QStringList({"课堂发言"}));
    EXPECT_TRUE(UiTest::waitUntil([&] { return undoText(board) == "<hidden>"; }));
    EXPECT_EQ(shownAt(board, 0, PointBoardRows::PointsTextRole).toString(), "2");

    // The bar leaves by itself when its time is up.
    board->undoHideTimer()->setInterval(50);
    clickRow(board, 0);
    EXPECT_NE(undoText(board), "<hidden>");
    EXPECT_TRUE(UiTest::waitUntil([&] { return undoText(board) == "<hidden>"; }));
}

// 撤销 answers the bar as a notification's button would: the keys stay on the
// row she scored, where ↓ goes on to the next student, not on the bar's
// 自定义分 once the bar is gone.
TEST_F(PointBoardScreenTest, UndoLeavesTheKeysOnTheRowSheScored)
{
    addStudent("张三", "1");
    addStudent("李四", "2");
    PointBoardViewController* board = openBoard();
    nav->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
    clickRow(board, 1);
    ASSERT_EQ(QApplication::focusWidget(), listOf(board));

    QTest::mouseClick(board->findChild<QPushButton*>("pointUndoButton"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), listOf(board));
    ASSERT_TRUE(UiTest::waitUntil([&] { return undoText(board) == "<hidden>"; }));

    EXPECT_EQ(QApplication::focusWidget(), listOf(board));
    EXPECT_EQ(listOf(board)->currentIndex().row(), 1);
}

// The rule chips stand between the switch and the students: Tab goes
// switch, chips, list, and ↓ on a chip goes down to the list, never up to
// the bar's 设置.
TEST_F(PointBoardScreenTest, TheKeysGoFromTheSwitchToTheRulesToTheStudentsAsTheyStand)
{
    addStudent("张三", "1");
    PointBoardViewController* board = openBoard();
    nav->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
    auto* modes = board->findChild<SegmentedControl*>("pointModeControl");
    ChipRow* rules = board->findChild<ChipRow*>("pointRuleChips");
    modes->setFocus(Qt::TabFocusReason);

    QTest::keyClick(modes, Qt::Key_Tab);
    ASSERT_TRUE(rules->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), listOf(board));

    QTest::keyClick(listOf(board), Qt::Key_Backtab);
    ASSERT_TRUE(rules->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), listOf(board));
}

// The bar's time can run out while another screen is shown; coming back
// then shows no bar offering to undo what can no longer be undone.
TEST_F(PointBoardScreenTest, AnUndoBarWhoseTimeRanOutWhileAwayIsGoneOnReturn)
{
    addStudent("张三", "1");
    PointBoardViewController* board = openBoard();
    clickRow(board, 0);
    ASSERT_NE(undoText(board), "<hidden>");

    ViewController* away = open(new ViewController(QStringLiteral("awayScreen"), QStringLiteral("流水")));
    ASSERT_FALSE(board->isVisible());
    // Shortened only now: run out any earlier, on a slow machine, the time
    // would end while the board is still shown and the bar fade out there.
    board->undoHideTimer()->start(1);
    ASSERT_TRUE(UiTest::waitUntil([&] { return !board->undoHideTimer()->isActive(); }));
    nav->pop(away);
    ASSERT_TRUE(UiTest::waitUntil([&] { return board->isVisible(); }));

    EXPECT_EQ(undoText(board), "<hidden>");
}

TEST_F(PointBoardScreenTest, TheUndoBarNamesTheStageOrTierThatChanged)
{
    const QString id = addStudent("张三", "1");
    PointBoardViewController* board = openBoard();
    const struct {
        bool pets;
        bool tiers;
        qint64 start;
        const char* rule;
        const char* text;
    } cases[] = {
        {true, true, 28, "课堂发言", "张三  +2  课堂发言\n小龙 幼崽 → 成长"},
        {false, true, 28, "课堂发言", "张三  +2  课堂发言\n段位 青铜 → 白银"},
        {false, false, 28, "课堂发言", "张三  +2  课堂发言"},
        {true, true, 10, "课堂发言", "张三  +2  课堂发言"},
        {false, false, 1, "纪律提醒", "张三  -1  纪律提醒"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        points().resetSemester();
        giveStudentPoints(id, c.start);
        PointSettings settings = points().settings();
        settings.showPet = c.pets;
        settings.showTier = c.tiers;
        points().saveSettings(settings);
        selectRule(board, QString::fromUtf8(c.rule));
        clickRow(board, 0);
        EXPECT_EQ(undoText(board), QString::fromUtf8(c.text));
    }
    // With pets on the row shows the pet, coloured by its species.
    EXPECT_EQ(shownAt(board, 0, PointBoardRows::PetTitleRole).toString(), "");
    setShowPet(true);
    EXPECT_EQ(shownAt(board, 0, PointBoardRows::PetTitleRole).toString(), "小龙 · 幼崽");
    EXPECT_EQ(listOf(board)->partRects(listOf(board)->model()->index(0, 0)).size(), 2) << "the pet and 流水";

    // "流水" opens the ledger and scores nothing.
    const qint64 before = points().points(id);
    ASSERT_TRUE(PaintedList::clickPart(listOf(board), 0, 1));
    EXPECT_NE(qobject_cast<PointStudentViewController*>(nav->topViewController()), nullptr);
    EXPECT_EQ(points().points(id), before);
}

TEST_F(PointBoardScreenTest, TheLeaderboardRanksAndCanBeSwitchedOff)
{
    const QString low = addStudent("低分", "1");
    const QString high = addStudent("高分", "2");
    giveStudentPoints(low, 5);
    giveStudentPoints(high, 90);
    setShowPet(true);
    PointBoardViewController* board = openBoard();
    EXPECT_EQ(rowNames(board), QStringList({"低分", "高分"}));
    switchMode(board, 1);
    EXPECT_EQ(board->mode(), PointBoardViewController::Leaderboard);
    EXPECT_EQ(rowNames(board), QStringList({"高分", "低分"}));
    EXPECT_EQ(shownAt(board, 0, PointBoardRows::BadgeTextRole).toString(), "1");
    EXPECT_EQ(shownAt(board, 0, PointBoardRows::BadgeColorRole).value<QColor>(),
              PointTier(PointTier::Gold).color());
    EXPECT_EQ(shownAt(board, 0, PointBoardRows::PetTitleRole).toString(), "");
    EXPECT_FALSE(board->findChild<ChipRow*>("pointRuleChips")->isVisible());

    pressBar("pointCustomButton");
    EXPECT_EQ(answerAlert(), QStringList({"自定义分", "请先切到「点名加分」，再点学生或用此入口。"}));

    // A click on a ranked row opens the ledger.
    clickRow(board, 0);
    auto* ledger = qobject_cast<PointStudentViewController*>(nav->topViewController());
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->title(), "高分");
    nav->pop();
    QApplication::processEvents();

    PointSettings settings = points().settings();
    settings.showLeaderboard = false;
    points().saveSettings(settings);
    EXPECT_EQ(board->findChild<SegmentedControl*>("pointModeControl")->items(), QStringList({"点名加分"}));
    EXPECT_EQ(board->mode(), PointBoardViewController::Scoring);
    EXPECT_EQ(rowNames(board), QStringList({"低分", "高分"}));
}

TEST_F(PointBoardScreenTest, ATotalBeyondTheBoundReadsTheSameOnTheBoardTheLeaderboardAndTheLedger)
{
    // Given a restored ledger whose entries lie beyond the program's bound and
    // were written in another order than their days
    const QString zhang = addStudent("张三", "1");
    const QString li = addStudent("李四", "2");
    const QString max = QString::number(std::numeric_limits<qint64>::max());
    const struct {
        const char* id;
        QString delta;
        const char* day;
    } entries[] = {{"a", max, "2025-03-02"}, {"b", max, "2025-03-03"}, {"c", "-" + max, "2025-03-01"}};
    for (const auto& e : entries) {
        db().execute(QStringLiteral(
                         "INSERT INTO point_entries(local_id, owner_user_id, student_local_id, title, delta, "
                         "occur_date, created_at, updated_at, sync_status) "
                         "VALUES(?, ?, ?, '旧记录', %1, ?, 1, 1, 'synced')")
                         .arg(e.delta),
                     {SQLiteValue::text(e.id), SQLiteValue::text(classId), SQLiteValue::text(zhang),
                      SQLiteValue::text(e.day)});
    }
    points().apply(li, "课堂发言", 2);
    // The whole sum fits: max + max - max
    const QString total = max;

    // When the teacher opens the board, then 积分榜, then the ledger
    PointBoardViewController* board = openBoard();
    ASSERT_EQ(rowNames(board), QStringList({"张三", "李四"}));
    EXPECT_EQ(shownAt(board, 0, PointBoardRows::PointsTextRole).toString(), total) << "the board";
    switchMode(board, 1);
    ASSERT_EQ(rowNames(board), QStringList({"张三", "李四"}));
    EXPECT_EQ(shownAt(board, 0, PointBoardRows::PointsTextRole).toString(), total) << "积分榜";
    clickRow(board, 0);
    auto* ledger = qobject_cast<PointStudentViewController*>(nav->topViewController());
    ASSERT_NE(ledger, nullptr);
    // Then all three show the same total from the first look
    EXPECT_EQ(ledger->findChild<QLabel*>("pointLedgerHeader")->text(), total + " 分") << "the ledger";
    EXPECT_EQ(points().pointsMap().value(zhang), total.toLongLong());
}

TEST_F(PointBoardScreenTest, CustomScoreForAnyStudentOfALargeClass)
{
    for (int i = 1; i <= 44; ++i) {
        addStudent(QStringLiteral("学生%1").arg(i), QString::number(i));
    }
    const QString zhang = addStudent("张三", "45");
    giveStudentPoints(zhang, 12);
    PointBoardViewController* board = openBoard();
    const struct {
        const char* value;
        QStringList alert;
        qint64 total;
    } cases[] = {
        {" +3 ", {}, 15},
        {"3.5", {"分值无效", "请输入整数，如 2 或 -1。"}, 15},
        {"３", {"分值无效", "请输入整数，如 2 或 -1。"}, 15},
        {"+", {"分值无效", "请输入整数，如 2 或 -1。"}, 15},
        {"3分", {"分值无效", "请输入整数，如 2 或 -1。"}, 15},
        {"", {"分值无效", "请输入整数，如 2 或 -1。"}, 15},
        {"9223372036854775807", {"分值无效", "请输入 -1000000 到 1000000 之间的整数。"}, 15},
        {"-1000001", {"分值无效", "请输入 -1000000 到 1000000 之间的整数。"}, 15},
        {"0", {"无法记分", "分值不能为 0"}, 15},
    };
    bool firstCase = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        pressBar("pointCustomButton");
        const QStringList offered = popoverActions();
        EXPECT_EQ(offered.size(), 46);
        EXPECT_EQ(offered.last(), "取消");
        pickAction("张三");
        if (firstCase) {
            QDialog* prompt = openPrompt();
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(promptLabel(prompt, "textPromptTitle"), "张三 · 自定义分");
            EXPECT_EQ(promptLabel(prompt, "textPromptMessage"), "正数为加分，负数为扣分。当前 12 分 · 青铜");
            firstCase = false;
        }
        answerPrompt("小组合作出色", QString::fromUtf8(c.value));
        if (!c.alert.isEmpty()) {
            EXPECT_EQ(answerAlert(), c.alert);
            // The refused prompt stays with what was typed until 取消.
            EXPECT_EQ(cancelPrompt(), QStringList({"小组合作出色", QString::fromUtf8(c.value)}));
        }
        EXPECT_EQ(points().points(zhang), c.total);
    }
    EXPECT_EQ(undoText(board), "张三  +3  小组合作出色");
    pressBar("pointCustomButton");
    pickAction("张三");
    answerPrompt("期末奖励", "1000000");
    EXPECT_EQ(points().points(zhang), 1000015);
}

TEST_F(PointBoardScreenTest, AFailedPetChangeIsToldAndTheStoredPetStays)
{
    const QString id = addStudent("张三", "1");
    setShowPet(true);
    PointBoardViewController* board = openBoard();
    db().execute("CREATE TEMP TRIGGER fail_pet BEFORE INSERT ON point_student_pets "
                 "BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
    ASSERT_TRUE(PaintedList::clickPart(listOf(board), 0, 0));
    auto* picker = qobject_cast<ViewController*>(
        UiTest::waitUntil([] { return QApplication::activeModalWidget() != nullptr; })
            ? QApplication::activeModalWidget()->findChild<ViewController*>("pointPetSpeciesPicker")
            : nullptr);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->findChild<QLabel*>("pointPetPickerHint")->text(), "为 张三 选择宠物");
    // No own pet yet: no reset.
    EXPECT_EQ(QApplication::activeModalWidget()->findChild<QAbstractButton*>("pointPetPickerReset"), nullptr);
    for (QAbstractButton* card : picker->findChildren<QAbstractButton*>("pointPetSpeciesCard")) {
        if (card->accessibleName() == "狐狸") {
            QTest::mouseClick(card, Qt::LeftButton);
            break;
        }
    }
    EXPECT_EQ(answerAlert(), QStringList({"无法保存", "磁盘已满"}));
    EXPECT_EQ(board->summaries().first().petSpecies, PointPetSpecies::Dragon);
    EXPECT_EQ(shownAt(board, 0, PointBoardRows::PetTitleRole).toString(), "小龙 · 幼崽");
    EXPECT_FALSE(points().resolvePet(id).custom);
}

TEST_F(PointBoardScreenTest, AStudentAddedInStudentManagementShowsOnTheOpenBoardAndCanBeScored)
{
    addStudent("张三", "1");
    PointBoardViewController* board = openBoard();
    ASSERT_EQ(rowNames(board), QStringList({"张三"}));

    // 学生管理 saves a new student through the store, and says so, while the board stays open
    const QString li = addStudent("李四", "2");
    StoreNotifications::post(StoreNotifications::studentDataDidChange);

    EXPECT_EQ(rowNames(board), QStringList({"张三", "李四"}));
    clickRow(board, 1);
    EXPECT_EQ(points().points(li), 2);
    EXPECT_EQ(undoText(board), "李四  +2  课堂发言");
}

// Clicks as the window system delivers them: a second click within the
// double-click interval comes as a double click.
TEST_F(PointBoardScreenTest, EveryClickOnAStudentIsAPointTheSecondOfADoubleClickIncluded)
{
    const QString zhang = addStudent("张三", "1");
    const QString li = addStudent("李四", "2");
    PointBoardViewController* board = openBoard();
    RowListView* list = listOf(board);
    QWindow* window = board->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto rowCentre = [&](int row) {
        const QPoint centre = list->visualRect(list->model()->index(row, 0)).center();
        return list->viewport()->mapTo(board->window(), centre);
    };

    // Two quick clicks on 张三 record two entries
    QTest::mouseDClick(window, Qt::LeftButton, {}, rowCentre(0));
    EXPECT_EQ(points().listEntries(zhang).size(), 2);
    EXPECT_EQ(points().points(zhang), 4);

    // Three quick clicks on 李四 record three
    QTest::mouseDClick(window, Qt::LeftButton, {}, rowCentre(1));
    QTest::mouseClick(window, Qt::LeftButton, {}, rowCentre(1));
    EXPECT_EQ(points().listEntries(li).size(), 3);
    EXPECT_EQ(points().points(li), 6);
    EXPECT_EQ(undoText(board), "李四  +2  课堂发言");
}

// A click scores its student and repaints that row; the list is not laid out
// anew for the others.
TEST_F(PointBoardScreenTest, ScoringRepaintsOnlyTheScoredRow)
{
    addStudent("张三", "1");
    addStudent("李四", "2");
    addStudent("王五", "3");
    PointBoardViewController* board = openBoard();
    const ModelChangeSpy changes(listOf(board)->model());

    clickRow(board, 1);

    EXPECT_FALSE(changes.everyRowReplaced());
    EXPECT_EQ(changes.rowsRepainted(), QList<int>({1}));
    EXPECT_EQ(shownAt(board, 1, PointBoardRows::PointsTextRole).toString(), "2");
}

TEST_F(PointBoardScreenTest, TheRowUnderThePointerStaysWhileTheUndoBarComesAndGoes)
{
    QStringList ids;
    for (int i = 1; i <= 40; ++i) {
        ids << addStudent(QStringLiteral("学生%1").arg(i), QString::number(i));
    }
    PointBoardViewController* board = openBoard();
    board->undoHideTimer()->setInterval(50);
    RowListView* list = listOf(board);
    // The teacher scrolls to the end of the class and points at the last student.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect last = list->visualRect(list->model()->index(39, 0));
    ASSERT_TRUE(list->viewport()->rect().contains(last.center()));
    const QPoint pointer = last.center();

    // Each click at the same spot scores the same student, while the bar shows and after it has gone.
    for (int click = 1; click <= 3; ++click) {
        SCOPED_TRACE(click);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pointer);
        QApplication::processEvents();
        EXPECT_EQ(undoText(board), "学生40  +2  课堂发言");
        EXPECT_EQ(list->visualRect(list->model()->index(39, 0)), last);
        if (click == 2) {
            ASSERT_TRUE(UiTest::waitUntil([&] { return undoText(board) == "<hidden>"; }));
            EXPECT_EQ(list->visualRect(list->model()->index(39, 0)), last);
        }
    }
    EXPECT_EQ(points().points(ids.last()), 6);
    EXPECT_EQ(points().points(ids.at(38)), 0);
}

// The undo bar shows after each click: no student may be under it, or a
// teacher clicking down the class loses a row for its five seconds.
class PointUndoBarPlaceTest : public PointBoardScreenTest {
protected:
    void SetUp() override
    {
        PointBoardScreenTest::SetUp();
        for (int i = 1; i <= 40; ++i) {
            ids << addStudent(QStringLiteral("学生%1").arg(i), QString::number(i));
        }
        board = openBoard();
        list = listOf(board);
        bar = board->findChild<QWidget*>("pointUndoBar");
        clickRow(board, 0);
        ASSERT_TRUE(bar->isVisible());
    }

    // The part of the row that shows, in the board's coordinates.
    QRect shownPart(int row) const
    {
        const QRect shown = list->visualRect(list->model()->index(row, 0)) & list->viewport()->rect();
        return shown.isEmpty() ? QRect()
                               : QRect(list->viewport()->mapTo(board, shown.topLeft()), shown.size());
    }

    // The rows that show, each with the part of it under the undo bar.
    QStringList rowsUnderTheBar() const
    {
        QStringList covered;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (shownPart(row).intersects(bar->geometry())) {
                covered << PaintedList::names(list).value(row);
            }
        }
        return covered;
    }

    int lastShownRow() const
    {
        int last = -1;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (!shownPart(row).isEmpty()) {
                last = row;
            }
        }
        return last;
    }

    // A click where the window puts it: on whatever shows at `onBoard`.
    void clickThroughTheWindow(const QPoint& onBoard) const
    {
        QTest::mouseClick(board->window()->windowHandle(), Qt::LeftButton, {},
                          board->mapTo(board->window(), onBoard));
    }

    QStringList ids;
    PointBoardViewController* board = nullptr;
    RowListView* list = nullptr;
    QWidget* bar = nullptr;
};

TEST_F(PointUndoBarPlaceTest, TheBarCoversNoStudentAndTheLastOneShownTakesAClickAtItsFoot)
{
    // Given the bar over the top of the class
    EXPECT_EQ(rowsUnderTheBar(), QStringList());

    // When the teacher clicks the lowest student shown, at its very foot
    const int row = lastShownRow();
    ASSERT_GT(row, 0);
    const QRect foot = shownPart(row);
    clickThroughTheWindow(QPoint(foot.center().x(), foot.bottom() - 1));

    // Then that student has the point
    EXPECT_EQ(points().points(ids.at(row)), 2);
    EXPECT_EQ(rowsUnderTheBar(), QStringList());
}

TEST_F(PointUndoBarPlaceTest, ScrolledToTheEndTheLastStudentsWholeRowShowsAboveTheBar)
{
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect last = list->visualRect(list->model()->index(39, 0));
    EXPECT_TRUE(list->viewport()->rect().contains(last));
    const QRect whole = shownPart(39);
    EXPECT_EQ(whole.size(), last.size());
    EXPECT_FALSE(whole.intersects(bar->geometry()));

    // Its top left and bottom right corners each take a click
    clickThroughTheWindow(whole.topLeft() + QPoint(2, 2));
    clickThroughTheWindow(whole.bottomRight() - QPoint(80, 2));
    EXPECT_EQ(points().points(ids.last()), 4);
}

TEST_F(PointUndoBarPlaceTest, TheBarKeepsItsPlaceAtTheListsFootAsTheWindowIsResized)
{
    for (const QSize size : {QSize(1300, 900), QSize(820, 560), QSize(1000, 760)}) {
        SCOPED_TRACE(QStringLiteral("%1×%2").arg(size.width()).arg(size.height()).toStdString());
        nav->resize(size);
        QApplication::processEvents();
        const QRect place = bar->geometry();
        EXPECT_EQ(place.left(), 16);
        EXPECT_EQ(board->width() - place.right() - 1, 16);
        EXPECT_EQ(board->height() - place.bottom() - 1, 12);
        EXPECT_EQ(rowsUnderTheBar(), QStringList());
    }
}

TEST_F(PointBoardScreenTest, TheLeaderboardOpensAtRankOne)
{
    QStringList ids;
    for (int i = 1; i <= 40; ++i) {
        ids << addStudent(QStringLiteral("学生%1").arg(i), QString::number(i));
        giveStudentPoints(ids.last(), i);
    }
    MacRootSplitController root;
    root.resize(1100, 760);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    StoreNotifications::postSelectFeature("学生积分");
    auto* board = qobject_cast<PointBoardViewController*>(root.detailNav()->topViewController());
    ASSERT_NE(board, nullptr);
    RowListView* list = listOf(board);
    const auto firstShown = [list] { return list->indexAt(QPoint(8, 8)).data(Qt::DisplayRole).toString(); };

    // Scoring further down the class, then switching to the ranking
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    clickRow(board, list->indexAt(list->viewport()->rect().center()).row());
    switchMode(board, 1);
    EXPECT_EQ(firstShown(), "学生40") << "rank 1";

    // Further down the ranking, away to another feature and back
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QApplication::processEvents();
    list->setCurrentIndex(list->model()->index(35, 0));
    StoreNotifications::postSelectFeature("考勤");
    ASSERT_NE(root.detailNav()->topViewController(), board);
    StoreNotifications::postSelectFeature("学生积分");
    ASSERT_EQ(root.detailNav()->topViewController(), board);
    QApplication::processEvents();
    EXPECT_EQ(firstShown(), "学生40") << "rank 1";
}

// Given two 刘洋 and a 王芳, the second 刘洋 added while the board is open,
// when the teacher scores, gives a custom amount, ranks and opens a ledger,
// then every row, choice, prompt and bar says which 刘洋 she means.
TEST_F(PointBoardScreenTest, TwoStudentsOfOneNameAreToldApartWhereverOneIsScored)
{
    addStudent("王芳", "2024002");
    addStudent("刘洋", "2024004");
    PointBoardViewController* board = openBoard();
    ASSERT_EQ(rowNames(board), QStringList({"王芳", "刘洋"}));
    addStudent("刘洋", "2024017");
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
    EXPECT_EQ(rowNames(board), QStringList({"王芳", "刘洋（2024004）", "刘洋（2024017）"}));

    clickRow(board, 2);
    EXPECT_EQ(undoText(board), "刘洋（2024017）  +2  课堂发言");
    pressBar("pointCustomButton");
    EXPECT_EQ(popoverActions(), QStringList({"王芳", "刘洋（2024004）", "刘洋（2024017）", "取消"}));
    pickAction("刘洋（2024004）");
    QDialog* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(promptLabel(prompt, "textPromptTitle"), "刘洋（2024004） · 自定义分");
    answerPrompt("小组合作出色", "5");
    EXPECT_EQ(undoText(board), "刘洋（2024004）  +5  小组合作出色");

    switchMode(board, 1);
    EXPECT_EQ(rowNames(board), QStringList({"刘洋（2024004）", "刘洋（2024017）", "王芳"}));
    clickRow(board, 1);
    auto* ledger = qobject_cast<PointStudentViewController*>(nav->topViewController());
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->title(), "刘洋（2024017）");
    pressBar("pointLedgerAddButton");
    EXPECT_EQ(PopoverHost::current()->findChild<QLabel*>("desktopActionsMessage")->text(), "刘洋（2024017）");
    pickAction("取消");
    pressBar("pointLedgerPetButton");
    ASSERT_TRUE(UiTest::waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    EXPECT_EQ(QApplication::activeModalWidget()->findChild<QLabel*>("pointPetPickerHint")->text(),
              "为 刘洋（2024017） 选择宠物");
}

// 点名加分, 王芳 just scored with 课堂发言 and her row holding the keys: a
// 自定义分 for 刘洋 whose value is no number is refused over its prompt,
// which keeps both texts and, once the refusal is read, the keys; the next
// Enter is the prompt's again and scores nobody, 王芳 least of all.
TEST_F(PointBoardScreenTest, ARefusedCustomScoreKeepsItsPromptAndTheNextEnterScoresNobody)
{
    const QString wang = addStudent("王芳", "2024002");
    addStudent("刘洋", "2024004");
    addStudent("刘洋", "2024017");
    PointBoardViewController* board = openBoard();
    nav->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
    selectRule(board, "课堂发言");
    clickRow(board, 0);
    ASSERT_EQ(points().points(wang), 2);
    ASSERT_EQ(QApplication::focusWidget(), listOf(board));
    const auto everyEntry = [this] {
        qsizetype count = 0;
        for (const StudentListItem& student : StudentStore::shared().list()) {
            count += points().listEntries(student.localId).size();
        }
        return count;
    };

    // When she gives 刘洋（2024017） a reason, Tab, "abc" and Enter
    pressBar("pointCustomButton");
    pickAction("刘洋（2024017）");
    QPointer<QDialog> prompt = openPrompt();
    ASSERT_TRUE(prompt);
    ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));
    ScreenTest::typeText(QApplication::focusWidget(), "帮助同学");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // Then the refusal shows over the prompt, which stays with both texts
    const QStringList refusal{"分值无效", "请输入整数，如 2 或 -1。"};
    EXPECT_EQ(answerAlert(), refusal);
    ASSERT_TRUE(prompt);
    ASSERT_TRUE(prompt->isVisible());
    auto* reason = prompt->findChild<QLineEdit*>("textPromptField");
    auto* value = prompt->findChild<QLineEdit*>("textPromptSecondField");
    EXPECT_EQ(reason->text(), "帮助同学");
    EXPECT_EQ(value->text(), "abc");

    // and, the prompt given the keyboard back, the keys are in its value field
    prompt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));
    EXPECT_EQ(QApplication::focusWidget(), value);

    // so the next Enter asks again and records nothing on anyone
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(answerAlert(), refusal);
    EXPECT_EQ(points().points(wang), 2);
    EXPECT_EQ(everyEntry(), 1);
    EXPECT_TRUE(prompt && prompt->isVisible());
    prompt->reject();
}

// A student's points are drawn whole beside the name, five figures included,
// on the board and on the leaderboard, at the window sizes a teacher works at.
TEST_F(PointBoardScreenTest, PointsAreDrawnWholeAtTheWindowSizesTeachersUse)
{
    const QStringList totals = {"47413", "14039", "120"};
    for (qsizetype i = 0; i < totals.size(); ++i) {
        giveStudentPoints(addStudent(QStringLiteral("学生%1").arg(i + 1), QString::number(i + 1)),
                          totals.at(i).toLongLong());
    }
    PointBoardViewController* board = openBoard();
    for (int mode : {0, 1}) {
        switchMode(board, mode);
        for (const QSize& size : {QSize(800, 520), QSize(1100, 760)}) {
            nav->resize(size);
            QApplication::processEvents();
            for (int row = 0; row < totals.size(); ++row) {
                const QString total = shownAt(board, row, PointBoardRows::PointsTextRole).toString();
                const QStringList drawn = PaintedList::drawnTexts(listOf(board), row);
                EXPECT_TRUE(drawn.contains(total)) << drawn.join("|").toStdString() << " at " << size.width();
            }
        }
    }
}

// After 自定义分 the keys are with the student she gave it to, and after the
// picker closed without a choice with the student she had: the next Enter
// scores that student by the chosen rule, and no other.
TEST_F(PointBoardScreenTest, AfterACustomScoreEnterScoresTheStudentJustScored)
{
    const QString zhang = addStudent("张伟", "1");
    const QString huang = addStudent("黄强", "2");
    const QString wang = addStudent("王芳", "3");
    PointBoardViewController* board = openBoard();
    nav->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
    const struct {
        const char* picked;
        const char* expectedRow;
    } cases[] = {{"王芳", "王芳"}, {nullptr, "黄强"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked ? c.picked : "Escape");
        clickRow(board, 1);
        pressBar("pointCustomButton");
        if (c.picked) {
            pickAction(QString::fromUtf8(c.picked));
            QDialog* prompt = openPrompt();
            ASSERT_NE(prompt, nullptr);
            prompt->findChild<QLineEdit*>("textPromptField")->setText("小组合作");
            auto* value = prompt->findChild<QLineEdit*>("textPromptSecondField");
            value->setText("3");
            value->setFocus();
            QTest::keyClick(value, Qt::Key_Return);
        } else {
            ASSERT_NE(PopoverHost::current(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        ASSERT_TRUE(UiTest::waitUntil([] {
            return !PopoverHost::current() && !QApplication::activeModalWidget();
        }));
        // The window manager makes the board's window active again.
        nav->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
        const QHash<QString, qint64> before = points().pointsMap();

        ASSERT_EQ(QApplication::focusWidget(), listOf(board));
        EXPECT_EQ(rowNames(board).value(listOf(board)->currentIndex().row()), QString::fromUtf8(c.expectedRow));
        QTest::keyClick(listOf(board), Qt::Key_Return);

        const QString scored = c.picked ? wang : huang;
        for (const QString& id : {zhang, huang, wang}) {
            EXPECT_EQ(points().pointsMap().value(id), before.value(id) + (id == scored ? 2 : 0));
        }
    }
}

// 流水 and the pet badge open over the board: back on it the keys are on the
// student's row, with no ring left on the part, and Enter scores that row, as
// it shows.
TEST_F(PointBoardScreenTest, BackFromARowsLedgerOrPetEnterScoresThatRow)
{
    addStudent("张伟", "1");
    const QString zhao = addStudent("赵敏", "2");
    setShowPet(true);
    PointBoardViewController* board = openBoard();
    const struct {
        const char* part;
        int index;
    } cases[] = {{"流水", 1}, {"pet", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        ASSERT_TRUE(PaintedList::clickPart(listOf(board), 1, c.index));
        ASSERT_TRUE(UiTest::waitUntil([&] {
            return nav->topViewController() != board || QApplication::activeModalWidget() != nullptr;
        }));
        if (nav->topViewController() != board) {
            pressBar("navigationBackButton");
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_TRUE(UiTest::waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
        }
        nav->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
        ASSERT_EQ(QApplication::focusWidget(), listOf(board));
        EXPECT_EQ(listOf(board)->currentIndex().row(), 1);
        EXPECT_EQ(listOf(board)->focusedPart(), -1) << "a ring on the part Enter does not press";

        const qint64 before = points().points(zhao);
        QTest::keyClick(listOf(board), Qt::Key_Return);
        EXPECT_EQ(points().points(zhao), before + 2);
    }
}
