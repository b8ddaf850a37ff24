/*
 * Runs the whole main window: a sidebar, the stack of screens beside it and the compact menu that
 * replaces the sidebar in narrow windows. A feature is chosen by notification, by sidebar row or
 * from the menu, and the root of the stack is then compared by pointer to tell a cached screen
 * from a new one. Changing the class drops the cached screens, which the tests follow with
 * QPointer because they are deleted later. The root window lives between the set-up and tear-down
 * of ShellTest.
 */
#include "ShellTest.h"
#include "platform/NotificationCenter.h"
#include "shell/FeatureRouter.h"
#include "shell/HomeFeatureStore.h"
#include "shell/MacHomeViewController.h"
#include "shell/MacRootSplitController.h"
#include "shell/MacSidebarCell.h"
#include "shell/MacSidebarController.h"
#include "shell/MacSidebarList.h"
#include "shell/MacSidebarMenuController.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/NavigationController.h"

#include <QPointer>
#include <QToolButton>
#include <memory>

namespace {

class MacRootSplitControllerTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        root = std::make_unique<MacRootSplitController>();
        root->resize(1100, 720);
        root->show();
    }
    void TearDown() override
    {
        // The window goes first, while the things ShellTest set up are still there for its
        // screens.
        root.reset();
        ShellTest::TearDown();
    }

    // The bottom screen of the stack, which stays the same when another screen is pushed on top.
    ViewController* shown() const { return root->detailNav()->rootViewController(); }

    // Null when no row has this title.
    MacSidebarCell* sidebarRow(const QString& title) const
    {
        for (MacSidebarCell* cell : root->sidebar()->list()->cells()) {
            if (cell->title() == title) {
                return cell;
            }
        }
        return nullptr;
    }

    QStringList leftItemNames() const
    {
        QStringList names;
        for (const BarButtonItem& item : root->detailNav()->topViewController()->leftBarButtonItems()) {
            names << item.objectName;
        }
        return names;
    }

    std::unique_ptr<MacRootSplitController> root;
};

TEST_F(MacRootSplitControllerTest, ReopeningAFeatureReusesItsRoot)
{
    // Given the workbench first
    ASSERT_NE(qobject_cast<MacHomeViewController*>(shown()), nullptr);
    ViewController* home = shown();

    // When roll call, the workbench and roll call again are opened
    StoreNotifications::postSelectFeature("考勤");
    ViewController* rollCall = shown();
    // The screen's own title differs from the feature title that opened it.
    EXPECT_EQ(rollCall->title(), "异常考勤");
    QTest::mouseClick(sidebarRow("工作台"), Qt::LeftButton);
    EXPECT_EQ(shown(), home);
    QTest::mouseClick(sidebarRow("考勤"), Qt::LeftButton);

    // Then the same roll-call screen comes back, selected in the sidebar
    EXPECT_EQ(shown(), rollCall);
    EXPECT_TRUE(sidebarRow("考勤")->isSelected());
    EXPECT_FALSE(sidebarRow("工作台")->isSelected());

    // The roster alias shares one cached screen with the sidebar row
    StoreNotifications::postSelectFeature("学生档案");
    ViewController* roster = shown();
    QTest::mouseClick(sidebarRow("工作台"), Qt::LeftButton);
    QTest::mouseClick(sidebarRow("学生"), Qt::LeftButton);
    EXPECT_EQ(shown(), roster);

    // A notification whose object is not a title changes nothing
    NotificationCenter::shared().post(StoreNotifications::macSelectFeature, {{"object", 3}});
    EXPECT_EQ(shown(), roster);
}

TEST_F(MacRootSplitControllerTest, ChoosingTheShownFeaturePopsBackToItsRoot)
{
    StoreNotifications::postSelectFeature("座位表");
    ViewController* seating = shown();
    auto* pushed = new ViewController;
    root->detailNav()->push(pushed);
    ASSERT_EQ(root->detailNav()->viewControllers().size(), 2);

    QTest::mouseClick(sidebarRow("座位表"), Qt::LeftButton);
    // The same seating screen is left alone on the stack: choosing the shown feature pops the
    // pushed screen and does not build a new root.
    EXPECT_EQ(root->detailNav()->viewControllers(), QList<ViewController*>{seating});
}

TEST_F(MacRootSplitControllerTest, ClassChangeFromAScreenOnTheStackRebuildsWithoutCrash)
{
    // Given roll call cached and a screen of the workbench's stack that changes the class
    StoreNotifications::postSelectFeature("考勤");
    // These screens are destroyed during the test, and a QPointer turns null then, where a plain
    // pointer would dangle.
    QPointer<ViewController> rollCall = shown();
    StoreNotifications::postSelectFeature("我的");
    QPointer<ViewController> hub = shown();
    QPointer<ViewController> oldHome = root->cachedRoot(FeatureDestination::home());
    auto* editor = new ViewController;
    editor->setTitle("编辑班级");
    root->detailNav()->push(editor);
    QPointer<ViewController> editorGuard(editor);

    // When its handler switches the class and then reports and pops itself
    const SchoolClass other = ClassStore::shared().save([] {
        SchoolClass c = SchoolClass::blank();
        c.name = "实验班";
        return c;
    }());
    ClassStore::shared().switchTo(other.localId);
    // The editor is off the stack after the switch but still has to work, since its handler is not
    // finished. This is why old screens are deleted later and not inside switchTo.
    editor->presentSimpleAlert("无法保存", "磁盘已满");
    // A detached screen may no longer have a navigation controller, so the pointer is checked. The
    // pop after this block asks the stack directly to remove a screen it no longer holds, which
    // must do nothing.
    if (NavigationController* nav = editor->navigationController()) {
        nav->pop(editor);
    }
    root->detailNav()->pop(editor);
    hub->presentSimpleAlert("提示", "已切换");

    // Then a new workbench is the only screen, and the old screens go away later
    auto* home = qobject_cast<MacHomeViewController*>(shown());
    ASSERT_NE(home, nullptr);
    // No events have been waited for yet, so the old workbench still occupies its address and a
    // different pointer means a new screen.
    EXPECT_NE(home, oldHome.data());
    EXPECT_EQ(root->detailNav()->viewControllers().size(), 1);
    EXPECT_EQ(home->title(), "实验班");
    // Deferred deletion needs the event loop, which this wait keeps running until the four screens
    // are gone.
    EXPECT_TRUE(UiTest::waitUntil([&] { return !rollCall && !hub && !editorGuard && !oldHome; }));

    // and the alerts of the detached screens stay up on the main window
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            boxes << box;
        }
    }
    ASSERT_EQ(boxes.size(), 2);
    for (QMessageBox* box : boxes) {
        // Qt deletes children with their parent, so a box owned by a detached screen would have
        // vanished with it. The two boxes come from the editor and from the hub.
        EXPECT_EQ(box->parentWidget(), root.get());
        box->close();
    }

    // and roll call is made anew
    StoreNotifications::postSelectFeature("考勤");
    EXPECT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->title(), "异常考勤");
}

TEST_F(MacRootSplitControllerTest, NarrowWindowsHideTheSidebarBehindOneMenuButton)
{
    auto* top = root->detailNav()->topViewController();
    // An item of the screen's own, to show that the menu button is put before it and taken away
    // again without disturbing it.
    top->setLeftBarButtonItems({BarButtonItem::withText("筛选", "ownItem", [] {})});

    // Crossing the threshold both ways, twice
    for (int round = 0; round < 2; ++round) {
        root->resize(699, 600);
        EXPECT_TRUE(root->isCompact());
        EXPECT_TRUE(root->sidebarContainer()->isHidden());
        EXPECT_EQ(leftItemNames(), QStringList({"compactMenuButton", "ownItem"}));
        // 700 is the first width that is not compact, so one pixel decides between the menu button
        // and the 252-pixel sidebar.
        root->resize(700, 600);
        EXPECT_FALSE(root->isCompact());
        EXPECT_FALSE(root->sidebarContainer()->isHidden());
        EXPECT_EQ(root->sidebarContainer()->width(), 252);
        EXPECT_EQ(leftItemNames(), QStringList({"ownItem"}));
    }
}

TEST_F(MacRootSplitControllerTest, CompactMenuMarksTheCurrentFeatureAndOpensThePick)
{
    StoreNotifications::postSelectFeature("待办");
    root->resize(650, 600);
    auto* button = root->detailNav()->findChild<QToolButton*>("compactMenuButton");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);

    MacSidebarMenuController* menu = nullptr;
    ASSERT_TRUE(UiTest::waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The menu opens in a window of its own, so every visible top-level window is
            // searched. The assignment inside the condition keeps the match for the checks that
            // follow.
            if (widget->isVisible() && (menu = widget->findChild<MacSidebarMenuController*>())) {
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(menu->title(), "功能");
    QStringList checked;
    MacSidebarCell* timetable = nullptr;
    for (MacSidebarCell* cell : menu->list()->cells()) {
        if (cell->isChecked()) {
            checked << cell->title();
        }
        if (cell->title() == "课程表") {
            timetable = cell;
        }
    }
    EXPECT_EQ(checked, QStringList{"待办"});

    // Closing may hide the sheet or delete it. The guarded pointer lets the last check accept
    // either.
    QPointer<QWidget> sheet = menu->window();
    QTest::mouseClick(timetable, Qt::LeftButton);
    // The timetable opens on the class board of the current class.
    EXPECT_EQ(shown()->title(), "班级课表 ▾");
    // The sidebar is hidden at this width but still follows the choice, so it is right when the
    // window grows again.
    EXPECT_TRUE(root->sidebar()->selected() == FeatureDestination::module("课程表"));
    EXPECT_TRUE(UiTest::waitUntil([&] { return !sheet || !sheet->isVisible(); }));
}

TEST_F(MacRootSplitControllerTest, SidebarListsEveryFeatureWhateverIsHidden)
{
    // Hiding a feature affects the tiles of the workbench only; the sidebar built afterwards still
    // has all 14 rows in its second section.
    HomeFeatureStore::setVisible("grades", false);
    MacSidebarController sidebar;
    const auto sections = sidebar.sections();
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0].items.size(), 3);
    EXPECT_EQ(sections[1].title, "班务");
    EXPECT_EQ(sections[1].items.size(), 14);
    EXPECT_EQ(sections[1].items.first().title, "工作留痕");
    EXPECT_EQ(sections[2].items.first().title, "我的");
    EXPECT_EQ(sidebar.findChild<QLabel*>("sidebarClassCaption")->text(), "默认班级");

    // The key now names a class that does not exist. After reloadClass both labels show fixed
    // texts instead of a class name.
    UserDefaults::standard().setValue(ClassStore::currentClassKey, "no-such-class");
    sidebar.reloadClass();
    EXPECT_EQ(sidebar.findChild<QLabel*>("sidebarClassCaption")->text(), "班务工作台");
    EXPECT_EQ(sidebar.findChild<QLabel*>("sidebarClassTitle")->text(), "Kivora");
}

} // namespace
