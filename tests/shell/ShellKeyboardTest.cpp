#include "ScreenTestHelpers.h"
#include "ShellScreenTest.h"
#include "TabStops.h"
#include "grades/GradeEntryViewController.h"
#include "attendance/AttendanceViewController.h"
#include "attendance/BehaviorViewController.h"
#include "comments/CommentManageViewController.h"
#include "homework/HomeworkCheckViewController.h"
#include "homework/HomeworkStore.h"
#include "points/PointBoardViewController.h"
#include "shell/ClassCell.h"
#include "shell/ClassEditViewController.h"
#include "shell/ClassManageViewController.h"
#include "shell/MacFeatureCell.h"
#include "shell/MacHomeViewController.h"
#include "shell/MacSidebarCell.h"
#include "shell/MacSidebarController.h"
#include "shell/MacSidebarList.h"
#include "shell/MacStatusCardView.h"
#include "storage/SubjectCatalog.h"
#include "students/StudentManageViewController.h"
#include "ui_kit/FocusRing.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/SimpleAlert.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

// The shell's screens from the keyboard, the way a desktop user works.
namespace {

class ShellKeyboardTest : public ShellScreenTest {
protected:
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        activate();
    }

    void activate()
    {
        root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    }

    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    ClassManageViewController* openList()
    {
        press(openHub(), "mineRow:切换班级");
        return qobject_cast<ClassManageViewController*>(top());
    }

    QMenu* visibleMenu(const QString& name) const
    {
        QMenu* menu = nullptr;
        UiTest::waitUntil([&] { return (menu = root->findChild<QMenu*>(name)) && menu->isVisible(); });
        return menu;
    }
};

TEST_F(ShellKeyboardTest, TheHubsRowsMoveWithTheArrowKeysAndOpenWithEnter)
{
    // Given the hub with the focus on its profile card
    MineViewController* hub = openHub();
    auto* card = hub->findChild<QWidget*>("profileCard");
    card->setFocus(Qt::TabFocusReason);

    // When the teacher goes down two rows and presses Enter
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "mineRow:切换班级");
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "mineRow:新建班级");
    key(Qt::Key_Return);

    // Then that row's screen opens
    EXPECT_EQ(top()->title(), "新建班级");

    // And Escape brings the hub back; End reaches the last row, Up the one above it
    key(Qt::Key_Escape);
    ASSERT_EQ(top(), hub);
    card->setFocus(Qt::TabFocusReason);
    key(Qt::Key_End);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "mineRow:删除当前班级");
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "mineRow:用户协议");

    // And Enter on the card opens the class list
    key(Qt::Key_Home);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(qobject_cast<ClassManageViewController*>(top()));
}

TEST_F(ShellKeyboardTest, TheClassListSwitchesWithEnterAndDeletesWithTheDeleteKey)
{
    const SchoolClass second = addClass("三年二班");
    ClassManageViewController* list = openList();
    ASSERT_NE(list, nullptr);
    list->cells().first()->setFocus(Qt::TabFocusReason);

    // Delete asks before deleting the focused row's class; "取消" keeps it
    key(Qt::Key_Down);
    key(Qt::Key_Delete);
    EXPECT_EQ(answerAlert("取消"),
              QStringList({"删除班级", "将删除「三年二班」及其学生、成绩、课表、座位和待办，且无法恢复。"}));
    EXPECT_EQ(ClassStore::shared().list().size(), 2);
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));

    // Enter switches to the focused row's class and goes back
    list->cells().last()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    EXPECT_EQ(ClassStore::shared().currentClassId(), second.localId);
}

TEST_F(ShellKeyboardTest, ARowsMenuOpensAtThePointerOrFromTheKeyboardAtTheRow)
{
    ClassManageViewController* list = openList();
    ClassCell* row = list->cells().first();
    struct Case {
        QContextMenuEvent::Reason reason;
        QPoint local;
    };
    for (const Case& c : {Case{QContextMenuEvent::Mouse, QPoint(row->width() / 3, 10)},
                          Case{QContextMenuEvent::Keyboard, QPoint(0, 0)}}) {
        QContextMenuEvent event(c.reason, c.local, row->mapToGlobal(c.local));
        QApplication::sendEvent(row, &event);
        QMenu* menu = visibleMenu("classRowActions");
        ASSERT_NE(menu, nullptr);
        const QRect rowOnScreen(row->mapToGlobal(QPoint(0, 0)), row->size());
        if (c.reason == QContextMenuEvent::Mouse) {
            EXPECT_EQ(menu->pos(), row->mapToGlobal(c.local));
        } else {
            EXPECT_TRUE(rowOnScreen.contains(menu->pos()));
        }
        menu->close();
        QApplication::processEvents();
    }
}

TEST_F(ShellKeyboardTest, EnterSavesTheClassFormAndEscapeLeavesItUnsavedAfterAsking)
{
    MineViewController* hub = openHub();
    for (const Qt::Key answer : {Qt::Key_Escape, Qt::Key_Return}) {
        press(hub, "mineRow:新建班级");
        auto* editor = qobject_cast<ClassEditViewController*>(top());
        ASSERT_NE(editor, nullptr);
        QLineEdit* name = editor->findChild<LabeledField*>("classNameField")->textField();
        name->setFocus();
        name->setText("三年二班");
        key(answer);
        if (answer == Qt::Key_Escape) {
            EXPECT_EQ(answerAlert("不保存").value(0), "尚未保存");
            root->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
        }
        // Escape leaves the form; saving a new class switches to it, which shows the workbench
        EXPECT_TRUE(UiTest::waitUntil([&] { return top() != editor; }));
    }
    const QList<SchoolClass> classes = ClassStore::shared().list();
    ASSERT_EQ(classes.size(), 2);
    EXPECT_EQ(classes.last().name, "三年二班");
}

// "请填写班级名称" closes with the keys back in the field she was typing in.
TEST_F(ShellKeyboardTest, TheClassFormsRefusedSaveGivesTheKeysBackToTheFieldSheWasIn)
{
    press(openHub(), "mineRow:新建班级");
    auto* editor = qobject_cast<ClassEditViewController*>(top());
    ASSERT_NE(editor, nullptr);
    QLineEdit* note = editor->findChild<LabeledField*>("classNoteField")->textField();
    note->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(note, "2026");
    note->setSelection(2, 2);

    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ScreenTest::answerAlertWithKey(Qt::Key_Return), QStringList({"无法保存", "请填写班级名称"}));
    // The window manager makes the window active again.
    activate();

    EXPECT_EQ(QApplication::focusWidget(), note);
    EXPECT_EQ(note->selectedText(), "26");
    EXPECT_EQ(top(), editor);
}

TEST_F(ShellKeyboardTest, BackKeysReachTheFeaturePaneFromTheSidebar)
{
    MineViewController* hub = openHub();
    press(hub, "mineRow:隐私政策");
    ASSERT_NE(top(), hub);
    auto* sidebar = root->findChild<QWidget*>("sidebarList");
    sidebar->setFocus();
    key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(top(), hub);
}

TEST_F(ShellKeyboardTest, TabReachesTheSidebarAndEveryCardAndTileOfTheWorkbench)
{
    QStringList expected{"QScrollArea#homeScroll"};
    for (int card = 0; card < 4; ++card) {
        expected << "MacStatusCardView#statusCard";
    }
    for (int tile = 0; tile < 15; ++tile) {
        expected << "MacFeatureCell#featureTile";
    }
    expected << "MacSidebarCell#sidebarRow";
    // The large window, and the smallest one, whose tiles go below the fold
    for (const QSize size : {QSize(1100, 760), QSize(800, 520)}) {
        SCOPED_TRACE(size.width());
        root->resize(size);
        QApplication::processEvents();
        // Given the workbench, the keys on the sidebar's selected row
        MacSidebarCell* selected = root->sidebar()->list()->cells().first();
        ASSERT_TRUE(selected->isSelected());

        // When the teacher tabs round the window
        const TabStops::Walk walk = TabStops::walk(root.get(), root.get(), selected, 40);

        // Then each card and each tile is a stop that shows with its whole
        // ring, in the order they show, and the sidebar is one stop
        EXPECT_EQ(walk.stops, expected);
        EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join("; ").toStdString();
    }
}

TEST_F(ShellKeyboardTest, TheArrowsMoveInTheSidebarAndEnterOrSpaceOpensWhatHasTheRing)
{
    const auto focusedTitle = [] {
        auto* row = qobject_cast<MacSidebarCell*>(QApplication::focusWidget());
        return row ? row->title() : QStringLiteral("<no row>");
    };
    // The ring the program's style puts up, whichever test ran before
    FocusRing::install();
    MacSidebarCell* first = root->sidebar()->list()->cells().first();
    first->setFocus(Qt::TabFocusReason);

    // Down twice and Enter opens 学生; End, Up and Space open the last row of 班务
    key(Qt::Key_Down);
    EXPECT_EQ(focusedTitle(), "待办");
    ASSERT_NE(FocusRing::current(), nullptr);
    EXPECT_EQ(FocusRing::current()->widget(), QApplication::focusWidget());
    key(Qt::Key_Down);
    // The sidebar's one Tab stop follows the ring: Tab away and Shift+Tab back returns to 学生
    key(Qt::Key_Tab);
    ASSERT_NE(focusedTitle(), "学生");
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedTitle(), "学生");
    key(Qt::Key_Return);
    EXPECT_EQ(root->current(), FeatureDestination::students());
    EXPECT_EQ(focusedTitle(), "学生");
    key(Qt::Key_End);
    key(Qt::Key_Up);
    EXPECT_EQ(focusedTitle(), "班级建设");
    key(Qt::Key_Space);
    EXPECT_EQ(root->current(), FeatureDestination::module("班级建设"));

    // On the workbench, Enter on a tile and Space on a card open their features
    key(Qt::Key_Home);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    auto* home = qobject_cast<MacHomeViewController*>(top());
    ASSERT_NE(home, nullptr);
    for (MacFeatureCell* tile : home->findChildren<MacFeatureCell*>("featureTile")) {
        if (tile->feature().title == "学生积分") {
            tile->setFocus(Qt::TabFocusReason);
        }
    }
    key(Qt::Key_Return);
    EXPECT_EQ(root->current(), FeatureDestination::module("学生积分"));
    StoreNotifications::postSelectFeature("首页");
    const QList<MacStatusCardView*> cards = visibleChildren<MacStatusCardView>(home, "statusCard");
    ASSERT_EQ(cards.size(), 4);
    cards.at(1)->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_EQ(root->current(), FeatureDestination::module("作业反馈"));
}

// A click on a sidebar row sends the keys into the screen it opens: an Enter
// afterwards, also after an alert over that screen, stays in the feature she
// chose and never opens the row the keys were on before.
TEST_F(ShellKeyboardTest, AClickOnASidebarRowGivesTheKeysToTheScreenItOpens)
{
    addStudent("1", ClassStore::shared().currentClassId());
    const struct {
        const char* row;
        FeatureDestination destination;
    } cases[] = {{"学生", FeatureDestination::students()},
                 {"考勤", FeatureDestination::module("考勤")},
                 {"工作台", FeatureDestination::home()}};
    // As the program starts: the keys on the sidebar's row of the workbench.
    root->sidebar()->list()->cells().first()->setFocus(Qt::TabFocusReason);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        clickSidebar(c.row);
        ASSERT_EQ(root->current(), c.destination);
        ViewController* opened = top();
        EXPECT_TRUE(opened->isAncestorOf(QApplication::focusWidget()));

        SimpleAlert::present(opened, QStringLiteral("导入完成"), QStringLiteral("新增 1 人。"));
        answerAlert(QStringLiteral("知道了"));
        activate();
        key(Qt::Key_Return);

        EXPECT_EQ(root->current(), c.destination);
        EXPECT_TRUE(nav()->contains(opened));
    }
}

// Every search field that holds text answers Escape by clearing it: the
// whole list is back and she stays; only the next Escape goes back.
TEST_F(ShellKeyboardTest, EscapeInASearchClearsItFirstAndGoesBackOnlyOnTheNext)
{
    const QString classId = ClassStore::shared().currentClassId();
    for (const char* id : {"1", "2"}) {
        addStudent(id, classId);
    }
    const HomeworkAssignment work =
        HomeworkAssignment::blank(classId, Subject::math(), QStringLiteral("练习册"));
    HomeworkStore::shared().saveAssignment(work);
    const struct {
        const char* search;
        std::function<ViewController*()> open;
    } cases[] = {
        {"studentSearchBar", [] { return new StudentManageViewController; }},
        {"homeworkSearch", [work] { return new HomeworkCheckViewController(work); }},
        {"attendanceSearch", [] { return new AttendanceViewController; }},
        {"behaviorSearch", [] { return new BehaviorViewController; }},
        {"commentSearchField", [] { return new CommentManageViewController; }},
    };
    MineViewController* hub = openHub();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        ViewController* screen = c.open();
        nav()->push(screen);
        QApplication::processEvents();
        activate();
        auto* search = screen->findChild<QLineEdit*>(c.search);
        ASSERT_NE(search, nullptr);
        ASSERT_TRUE(search->isVisible());
        search->setFocus(Qt::MouseFocusReason);
        ScreenTest::typeText(search, QStringLiteral("刘洋"));

        key(Qt::Key_Escape);
        EXPECT_EQ(search->text(), "");
        EXPECT_EQ(top(), screen);
        EXPECT_EQ(QApplication::focusWidget(), search);

        key(Qt::Key_Escape);
        EXPECT_EQ(top(), hub);
    }
}

// A bar button's menu or popover, answered or put away, leaves the keys
// where she was: the search she typed in with its selection, the list on
// its row, the score being typed. The click on the bar takes none.
TEST_F(ShellKeyboardTest, ABarButtonsPopoverLeavesTheKeysAndTheSelectionWhereSheWas)
{
    const QString classId = ClassStore::shared().currentClassId();
    for (const char* id : {"1", "2", "3"}) {
        addStudent(id, classId);
    }
    ScoreExam exam = ScoreExam::blank(classId);
    exam.title = QStringLiteral("期中");
    StudentStore::shared().saveExam(exam);
    const HomeworkAssignment work =
        HomeworkAssignment::blank(classId, Subject::math(), QStringLiteral("练习册"));
    HomeworkStore::shared().saveAssignment(work);
    // What has the keys, and what it shows selected.
    const auto selection = [](QWidget* keys) {
        if (auto* line = qobject_cast<QLineEdit*>(keys)) {
            return line->selectedText();
        }
        auto* list = qobject_cast<QAbstractItemView*>(keys);
        return list ? QString::number(list->currentIndex().row()) : QStringLiteral("<none>");
    };
    const auto typedSearch = [](const char* name) {
        return [name](QWidget* screen) -> QWidget* {
            auto* search = screen->findChild<QLineEdit*>(name);
            search->setFocus(Qt::MouseFocusReason);
            ScreenTest::typeText(search, QStringLiteral("学生"));
            search->setSelection(0, 1);
            return search;
        };
    };
    struct Case {
        const char* name;
        std::function<ViewController*()> open;
        std::function<QWidget*(QWidget* screen)> keys;
        QString bar;
        QString selected;
        // Escape when none.
        std::function<void()> answer;
    };
    const auto pointsRow = [](QWidget* screen) -> QWidget* {
        auto* rows = screen->findChild<QAbstractItemView*>("pointRows");
        rows->setFocus(Qt::MouseFocusReason);
        rows->setCurrentIndex(rows->model()->index(1, 0));
        return rows;
    };
    const QList<Case> cases{
        {"学生's 排序", [] { return new StudentManageViewController; }, typedSearch("studentSearchBar"),
         "studentSortButton", "学"},
        {"作业检查's 名单", [work] { return new HomeworkCheckViewController(work); },
         typedSearch("homeworkSearch"), "homeworkRosterButton", "学"},
        {"学生积分's 自定义分", [] { return new PointBoardViewController; }, pointsRow, "pointCustomButton",
         "1"},
        // The keys go with the student she scored.
        {"学生积分's 自定义分, 保存", [] { return new PointBoardViewController; }, pointsRow,
         "pointCustomButton", "2",
         [] {
             ASSERT_TRUE(ScreenTest::choosePopoverRow(QStringLiteral("学生3")));
             QDialog* prompt = ScreenTest::shownTextPrompt();
             ASSERT_NE(prompt, nullptr);
             prompt->findChild<QLineEdit*>("textPromptField")->setText(QStringLiteral("小组合作出色"));
             prompt->findChild<QLineEdit*>("textPromptSecondField")->setText(QStringLiteral("2"));
             QTest::mouseClick(prompt->findChild<QPushButton*>("textPromptAcceptButton"), Qt::LeftButton);
         }},
        {"录入成绩's 更多", [exam] { return new GradeEntryViewController(exam.localId); },
         [](QWidget*) -> QWidget* {
             UiTest::waitUntil(
                 [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; });
             QWidget* field = QApplication::focusWidget();
             QTest::keyClicks(field, "95");
             static_cast<QLineEdit*>(field)->selectAll();
             return field;
         },
         "entryMoreButton", "95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nav()->push(c.open());
        QApplication::processEvents();
        activate();
        QWidget* keys = c.keys(top());
        ASSERT_NE(keys, nullptr);

        pressBar(c.bar);
        ASSERT_TRUE(UiTest::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        if (c.answer) {
            c.answer();
        } else {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        }
        QApplication::processEvents();

        // The window manager makes the window active again.
        activate();
        EXPECT_EQ(QApplication::focusWidget(), keys);
        EXPECT_EQ(selection(keys), c.selected);
        nav()->popToRoot();
        QApplication::processEvents();
    }
}

} // namespace
