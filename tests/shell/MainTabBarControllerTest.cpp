/*
 * Drives the phone layout's tab controller with mouse clicks, pushes and posted requests, then
 * checks what is on screen: the selected stack, the colours of the bars, and whether the tab bar
 * shows. In the fixture tests showTabs() has to run before the tabs member is used. The tab bar
 * follows the depth of the selected stack, so most tests change that depth or the selection and
 * then read the bar's visibility. The later tests reach the tabs from outside, through a reminder
 * response or a store notification, and the last one has an unsaved editor in the way.
 */
#include "PhoneLayoutTest.h"
#include "ScreenTestHelpers.h"
#include "platform/LocalNotificationCenter.h"
#include "platform/LocalNotificationRequest.h"
#include "shell/AppDelegate.h"
#include "shell/FeatureRouter.h"
#include "shell/MineViewController.h"
#include "storage/StoreNotifications.h"
#include "students/StudentEditViewController.h"
#include "todos/TodoEditViewController.h"
#include "todos/TodoListModel.h"
#include "todos/TodoListViewController.h"
#include "todos/TodoReminderService.h"
#include "todos/TodoStore.h"
#include "ui_kit/AppTheme.h"

#include <QEvent>
#include <QPointer>

namespace {

class MainTabBarControllerTest : public PhoneLayoutTest {
protected:
    // The application palette belongs to the whole process, so a dark one set by a test would
    // carry over into the next. An empty QPalette takes it back, and the pending events run before
    // the base fixture tears down.
    void TearDown() override
    {
        QApplication::setPalette(QPalette());
        QApplication::processEvents();
        PhoneLayoutTest::TearDown();
    }

    static QColor textColor(QToolButton* button) { return button->palette().color(QPalette::ButtonText); }
    static QColor background(QWidget* widget) { return widget->palette().color(QPalette::Window); }

    // Makes the program dark through palette colours alone: a near-black window under white text.
    // Events are processed before returning, so the caller can check the restyled widgets at once.
    static void switchToDarkPalette()
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        QApplication::processEvents();
    }
};

// Counts the palette changes a widget goes through.
class PaletteChanges : public QObject {
public:
    int count = 0;

protected:
    // Passes on the base class's result, which is false, so the event still reaches the watched
    // widget and counting changes nothing in its behaviour.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange) {
            ++count;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The limit itself belongs to the desktop: 799 is the last phone width and 800 the first desktop
// one.
TEST(PhoneLayoutChoiceTest, OnlyAScreenNarrowerThanTheDesktopMinimumGetsThePhoneLayout)
{
    EXPECT_TRUE(AppDelegate::usesPhoneLayout(420));
    EXPECT_TRUE(AppDelegate::usesPhoneLayout(799));
    EXPECT_FALSE(AppDelegate::usesPhoneLayout(800));
    EXPECT_FALSE(AppDelegate::usesPhoneLayout(1440));
}

TEST_F(MainTabBarControllerTest, FourTabsEachANavigationStackWithItsRoot)
{
    showTabs();

    ASSERT_EQ(tabs->tabs().size(), 4);
    QStringList titles;
    for (int i = 0; i < 4; ++i) {
        titles << tabs->tabButton(i)->text();
        EXPECT_EQ(tabs->tab(i)->viewControllers().size(), 1);
    }
    // This order fixes the tab indexes that other tests use as bare numbers, such as 1 for the
    // to-do tab and 3 for the settings hub.
    EXPECT_EQ(titles, (QStringList{"首页", "待办", "学生管理", "我的"}));
    EXPECT_NE(qobject_cast<HomeViewController*>(tabs->tab(0)->rootViewController()), nullptr);
    EXPECT_NE(qobject_cast<TodoListViewController*>(tabs->tab(1)->rootViewController()), nullptr);
    EXPECT_NE(tabs->tab(2)->rootViewController(), nullptr);
    EXPECT_NE(qobject_cast<MineViewController*>(tabs->tab(3)->rootViewController()), nullptr);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_TRUE(tabs->tab(0)->isVisible());

    // When the teacher clicks the third tab
    QTest::mouseClick(tabs->tabButton(2), Qt::LeftButton);

    // Then its stack shows and only its button is checked
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_TRUE(tabs->tab(2)->isVisible());
    EXPECT_FALSE(tabs->tab(0)->isVisible());
    EXPECT_TRUE(tabs->tabButton(2)->isChecked());
    EXPECT_FALSE(tabs->tabButton(0)->isChecked());
}

TEST_F(MainTabBarControllerTest, SelectedTabInTabActiveOthersInTabInactiveOnChromeAndFollowingTheStyle)
{
    showTabs();
    // Reads selectedIndex() on each call, so the same check holds before and after a click: the
    // expected active colour moves with the selection.
    auto expectLook = [this](bool dark) {
        EXPECT_EQ(background(tabs->tabBar()), AppTheme::Colors::chrome().resolved(dark));
        for (int i = 0; i < 4; ++i) {
            const AdaptiveColor& expected =
                i == tabs->selectedIndex() ? AppTheme::Colors::tabActive() : AppTheme::Colors::tabInactive();
            EXPECT_EQ(textColor(tabs->tabButton(i)), expected.resolved(dark)) << i;
        }
        // Each tab has a navigation bar of its own, and those of the tabs not shown must have the
        // right colour too, or a tab would appear in the old style when selected.
        for (NavigationController* navigation : tabs->tabs()) {
            EXPECT_EQ(background(navigation->navigationBar()), AppTheme::Colors::chrome().resolved(dark));
        }
    };
    expectLook(false);

    QTest::mouseClick(tabs->tabButton(3), Qt::LeftButton);
    expectLook(false);

    switchToDarkPalette();
    // Stops here if the theme did not take the new palette as dark, since the colour comparisons
    // after it would then say nothing.
    ASSERT_TRUE(AppTheme::instance().isDark());
    expectLook(true);

    // A resize restyles nothing
    PaletteChanges changes;
    // The filters go on after the switch to dark, so its palette changes are not counted and the
    // expected count is 0.
    tabs->tabBar()->installEventFilter(&changes);
    tabs->tab(0)->navigationBar()->installEventFilter(&changes);
    tabs->resize(400, 700);
    QApplication::processEvents();
    EXPECT_EQ(changes.count, 0);
}

TEST_F(MainTabBarControllerTest, TheBarShowsOnlyAtTheRootOfTheTabShown)
{
    showTabs();
    // The stack's depth runs 1, 2, 3, 2, 1 through the pushes and pops below, and the bar shows
    // only at depth 1.
    tabs->tab(0)->push(new ViewController);
    EXPECT_FALSE(tabs->tabBar()->isVisible());

    // A screen pushed above it (成绩管理's 排名) keeps the bar hidden until the tab's root
    tabs->tab(0)->push(new ViewController);
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    tabs->tab(0)->pop();
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    tabs->tab(0)->pop();
    EXPECT_TRUE(tabs->tabBar()->isVisible());

    // Each tab answers for itself: another tab's pushed screen shows when its button is clicked
    tabs->tab(3)->push(new ViewController);
    EXPECT_TRUE(tabs->tabBar()->isVisible()) << "the home tab is still at its root";
    QTest::mouseClick(tabs->tabButton(3), Qt::LeftButton);
    EXPECT_FALSE(tabs->tabBar()->isVisible());
}

// Every screen the settings hub opens covers the bar, as do the screens of
// 首页; the bar is back once the tab is at its root again.
TEST_F(MainTabBarControllerTest, EveryScreenOpenedFromTheSettingsHubHidesTheBar)
{
    showTabs();
    tabs->setSelectedIndex(MainTabBarController::mineTab);
    NavigationController* mine = tabs->tab(MainTabBarController::mineTab);
    // These are object names, made of "mineRow:" and the row's text. The hub's row 删除当前班级 is not
    // among them because it raises an alert instead of pushing a screen.
    const QStringList rows{"mineRow:切换班级", "mineRow:新建班级", "mineRow:编辑当前班级",
                           "mineRow:数据备份", "mineRow:首页功能", "mineRow:待办快捷",
                           "mineRow:待办分类", "mineRow:隐私政策", "mineRow:用户协议"};
    for (const QString& row : rows) {
        SCOPED_TRACE(row.toStdString());
        auto* button = mine->rootViewController()->findChild<QAbstractButton*>(row);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        // Depth 2 shows that the click pushed exactly one screen, so the hidden bar is due to that
        // screen.
        ASSERT_EQ(mine->viewControllers().size(), 2);
        EXPECT_FALSE(tabs->tabBar()->isVisible());

        // Brings the stack back to depth 1, which the depth check of the next row counts on.
        mine->popToRoot();
        EXPECT_TRUE(tabs->tabBar()->isVisible());
    }

    // The class list's own "+" pushes the class form over it, the bar still hidden
    QTest::mouseClick(mine->rootViewController()->findChild<QWidget*>("profileCard"), Qt::LeftButton);
    ASSERT_EQ(mine->viewControllers().size(), 2);
    QTest::mouseClick(barButton("classAddButton"), Qt::LeftButton);
    ASSERT_EQ(mine->viewControllers().size(), 3);
    EXPECT_FALSE(tabs->tabBar()->isVisible());
}

TEST_F(MainTabBarControllerTest, AToDoOpenedFromItsRowOnTheToDoTabHidesTheBar)
{
    // The to-do is given the current class and saved before the tabs are built, so the list has it
    // to show.
    TeacherTodo todo = TeacherTodo::blank(ClassStore::shared().currentClassId());
    todo.title = QStringLiteral("交材料");
    TodoStore::shared().save(todo);
    showTabs();
    NavigationController* todos = tabs->tab(MainTabBarController::todoTab);
    QTest::mouseClick(tabs->tabButton(MainTabBarController::todoTab), Qt::LeftButton);
    auto* list = qobject_cast<TodoListViewController*>(todos->rootViewController());
    ASSERT_NE(list, nullptr);
    // With exactly one row, index 0 below can only be the to-do saved above.
    ASSERT_EQ(list->model()->rowCount(), 1);

    // visualRect() answers in viewport coordinates, so the click goes to the viewport and not to
    // the table view around it.
    const QRect row = list->tableView()->visualRect(list->model()->index(0));
    QTest::mouseClick(list->tableView()->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_NE(qobject_cast<TodoEditViewController*>(todos->topViewController()), nullptr);
    EXPECT_FALSE(tabs->tabBar()->isVisible());

    todos->popToRoot();
    EXPECT_TRUE(tabs->tabBar()->isVisible());
}

TEST_F(MainTabBarControllerTest, AClickedToDoReminderShowsTheToDoListAtTheRootOfItsTab)
{
    showTabs();
    // Leaves the to-do tab one screen deep and another tab selected, so the response has two
    // things to do: select tab 1 and take its stack back to the root.
    tabs->tab(1)->push(new ViewController);
    tabs->setSelectedIndex(3);

    LocalNotificationResponse response;
    response.actionIdentifier = LocalNotificationCenter::defaultActionIdentifier;
    TodoReminderService::shared().handleResponse(response);

    // The tab may change only once the event loop runs, so the test waits for it. The stack is
    // checked after that.
    ASSERT_TRUE(UiTest::waitUntil([this] { return tabs->selectedIndex() == 1; }));
    EXPECT_EQ(tabs->tab(1)->viewControllers().size(), 1);
    EXPECT_NE(qobject_cast<TodoListViewController*>(tabs->tab(1)->topViewController()), nullptr);
    EXPECT_TRUE(tabs->tabBar()->isVisible());
}

// A tab whose stack goes back to its root (the home screen's tiles, a clicked
// reminder) asks an editor on it first.
TEST_F(MainTabBarControllerTest, ATabTakenBackToItsRootAsksAnEditorWithUnsavedWorkFirst)
{
    showTabs();
    const QStringList unsaved{"尚未保存", "当前编辑尚未保存，离开会丢失这次填写的内容。"};
    NavigationController* students = tabs->tab(MainTabBarController::studentsTab);
    tabs->setSelectedIndex(MainTabBarController::studentsTab);
    // The QPointer turns null when the editor is destroyed, which the last check of this test
    // relies on.
    QPointer<StudentEditViewController> editor = new StudentEditViewController(std::nullopt);
    students->push(editor);
    // The typed name is what makes the editor count as unsaved; the alerts below depend on it.
    ASSERT_TRUE(ScreenTest::typeInto(editor, QStringLiteral("studentNameField"), QStringLiteral("李雷")));

    // What the home screen's "学生管理" tile does, from the home tab
    tabs->setSelectedIndex(MainTabBarController::homeTab);
    StoreNotifications::postSelectFeature(QStringLiteral("学生管理"));
    // answerAlert() presses the named button and returns the alert's texts, here its title and
    // message. 取消 keeps the editor on top of its stack.
    EXPECT_EQ(ScreenTest::answerAlert(QStringLiteral("取消")), unsaved);
    EXPECT_EQ(tabs->selectedIndex(), MainTabBarController::studentsTab) << "the editor is shown while asked";
    EXPECT_EQ(students->topViewController(), editor.data());

    // The same request again must ask again, as the earlier 取消 settled nothing. This time 不保存 lets
    // the stack drop to its root.
    StoreNotifications::postSelectFeature(QStringLiteral("学生管理"));
    EXPECT_EQ(ScreenTest::answerAlert(QStringLiteral("不保存")), unsaved);
    EXPECT_EQ(students->viewControllers().size(), 1);
    // The editor may be deleted later than it is popped, so its end is waited for.
    EXPECT_TRUE(UiTest::waitUntil([&] { return editor.isNull(); }));
}
