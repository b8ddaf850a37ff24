/*
 * Tests the settings hub from its profile card down to its version line, and the screens and class
 * changes its rows lead to. A test first puts classes and students in the stores, then takes the
 * hub from openHub() and presses rows by object name. Results are read back from the hub's labels,
 * from the navigation stack or from ClassStore. Editing or deleting the current class replaces the
 * root of the stack, so those tests open the hub anew before reading it again.
 */
#include "ShellScreenTest.h"
#include "platform/NotificationCenter.h"
#include "shell/ClassEditViewController.h"
#include "shell/ClassManageViewController.h"
#include "shell/HomeFeatureSettingsViewController.h"
#include "shell/LegalDocViewController.h"
#include "shell/MineRowButton.h"
#include "shell/MineScreens.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/LabeledField.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

class MineViewControllerTest : public ShellScreenTest {
protected:
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        saved = MineScreens::shared();
    }
    // The copy goes back before the base fixture tears down, so a screen factory replaced by one
    // test does not reach the next.
    void TearDown() override
    {
        MineScreens::shared() = saved;
        ShellScreenTest::TearDown();
    }

    // The name must be that of a label inside the hub, as the result of the search is used
    // directly.
    static QString label(QWidget* hub, const QString& name) { return hub->findChild<QLabel*>(name)->text(); }

    // Copy of the shared screen factories as they were before the test.
    MineScreens saved;
};

TEST_F(MineViewControllerTest, ProfileCardShowsClassNoteAndLiveStudentCount)
{
    const SchoolClass lab = addClass("三年二班", "实验班");
    ClassStore::shared().switchTo(lab.localId);
    for (int i = 0; i < 32; ++i) {
        addStudent(QString("s%1").arg(i), lab.localId);
    }
    // The third argument keeps this student out of the count: 33 have been added by now, and the
    // card says 32.
    addStudent("gone", lab.localId, true);
    MineViewController* hub = openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->title(), "我的");
    EXPECT_EQ(label(hub, "profileName"), "三年二班");
    // The avatar shows the first character of the class name, 三 from 三年二班.
    EXPECT_EQ(label(hub, "profileAvatarLabel"), "三");
    EXPECT_EQ(label(hub, "profileRole"), "实验班 · 32 名学生");

    // A student change anywhere refreshes the count
    addStudent("s32", lab.localId);
    // The hub stays open here. It hears of the new student through this notification and goes from
    // 32 to 33.
    NotificationCenter::shared().post(StoreNotifications::studentDataDidChange);
    EXPECT_EQ(label(hub, "profileRole"), "实验班 · 33 名学生");

    // Without a note, and then without students
    ClassStore::shared().switchTo(ClassStore::shared().list().first().localId);
    hub = openHub();
    // A class without a note shows 当前班级 in its place, and with no students the part after the dot
    // is left out instead of showing 0.
    EXPECT_EQ(label(hub, "profileRole"), "当前班级");
    addStudent("a", ClassStore::shared().currentClassId());
    hub->refreshProfile();
    EXPECT_EQ(label(hub, "profileRole"), "当前班级 · 1 名学生");

    // With no current class
    UserDefaults::standard().setValue(ClassStore::currentClassKey, "");
    hub->refreshProfile();
    // The avatar follows the fallback name as well, so 默认班级 gives 默.
    EXPECT_EQ(label(hub, "profileName"), "默认班级");
    EXPECT_EQ(label(hub, "profileAvatarLabel"), "默");
    EXPECT_EQ(label(hub, "profileRole"), "当前班级");
}

TEST_F(MineViewControllerTest, GroupsRowsAndVersionLine)
{
    MineViewController* hub = openHub();
    QStringList titles;
    // findChildren() walks the widget tree in child order, so the titles come card by card from
    // top to bottom and the comparison covers the order of the rows too.
    for (MineRowButton* row : hub->findChildren<MineRowButton*>()) {
        titles << row->text();
    }
    EXPECT_EQ(titles, QStringList({"切换班级", "新建班级", "编辑当前班级", "数据备份", "首页功能", "待办快捷",
                                   "待办分类", "隐私政策", "用户协议", "删除当前班级"}));
    // The version macros must be string literals, because they are joined to the text around them
    // at compile time.
    EXPECT_EQ(label(hub, "versionLabel"), QString("Kivora  v" KIVORA_VERSION " (" KIVORA_BUILD ")"));
    EXPECT_TRUE(label(hub, "versionLabel").startsWith("Kivora  v"));
}

TEST_F(MineViewControllerTest, GroupCardsKeepTheirRoundedCornersAtRestAndPressed)
{
    MineViewController* hub = openHub();
    auto* row = hub->findChild<MineRowButton*>("mineRow:切换班级");
    QWidget* card = row->parentWidget();
    const QColor background = AppTheme::Colors::background().color();
    // Grabs the hub again on each call, so a check after setDown() sees the new look. The point is
    // given within the card and mapped to the hub, whose image is read.
    auto pixelAt = [&](QPoint inCard) {
        return QColor(hub->grab().toImage().pixel(card->mapTo(hub, inCard)));
    };

    // At rest the card's corner is round and its middle the card colour
    EXPECT_EQ(pixelAt(QPoint(1, 1)), background);
    // Mirrors the left corner one pixel in from the edge: in a card 300 wide the last column is
    // 299 and this reads 298.
    EXPECT_EQ(pixelAt(QPoint(card->width() - 2, 1)), background);
    EXPECT_EQ(pixelAt(QPoint(card->width() / 2, row->height() / 2)), AppTheme::Colors::card().color());

    // Pressed, the first row lights up within the round corner
    row->setDown(true);
    EXPECT_EQ(pixelAt(QPoint(1, 1)), background);
    // The same point had the card colour at rest, so the fill proves that the row did light up
    // while the corner kept the page background.
    EXPECT_EQ(pixelAt(QPoint(card->width() / 2, row->height() / 2)), AppTheme::Colors::inputFill().color());
    row->setDown(false);
}

TEST_F(MineViewControllerTest, EveryRowReachesItsScreen)
{
    // Puts a bare screen with the expected title in place of the to-do category screen, so its row
    // is tested for where it leads and not for what that screen does.
    MineScreens::shared().todoKindManage = [] {
        auto* screen = new ViewController;
        screen->setObjectName("todoKinds");
        screen->setTitle("待办分类");
        return screen;
    };
    MineViewController* hub = openHub();
    // Pairs a row's text with the title of the screen it opens. The two can differ: 切换班级 leads to
    // 班级管理.
    const QList<std::pair<QString, QString>> cases = {
        {"切换班级", "班级管理"}, {"新建班级", "新建班级"}, {"编辑当前班级", "编辑班级"},
        {"数据备份", "数据备份"}, {"首页功能", "首页功能"}, {"待办快捷", "待办设置"},
        {"待办分类", "待办分类"}, {"隐私政策", "隐私政策"}, {"用户协议", "用户协议"},
    };
    for (const auto& [row, title] : cases) {
        press(hub, "mineRow:" + row);
        EXPECT_EQ(top()->title(), title) << row.toStdString();
        // Puts the hub back on top, so the next title read belongs to the next row's screen.
        nav()->pop();
    }
    QTest::mouseClick(hub->findChild<QWidget*>("profileCard"), Qt::LeftButton);
    EXPECT_TRUE(qobject_cast<ClassManageViewController*>(top()));
}

TEST_F(MineViewControllerTest, EditingTheCurrentClassFromTheHubResetsTheRoot)
{
    MineViewController* hub = openHub();
    press(hub, "mineRow:编辑当前班级");
    // Saving resets the root and with it drops this editor; the QPointer lets the test see when it
    // is gone.
    QPointer<ViewController> editor = top();
    ASSERT_EQ(editor->title(), "编辑班级");
    editor->findChild<LabeledField*>("classNameField")->textField()->setText("三年二班");
    editor->findChild<LabeledField*>("classNoteField")->textField()->setText("实验班");
    press(editor, "classSaveButton");

    // A plain pop would leave the hub in the stack. Depth 1 with the new class name as the root's
    // title shows that the stack was started again.
    EXPECT_EQ(nav()->viewControllers().size(), 1);
    EXPECT_EQ(nav()->rootViewController()->title(), "三年二班");
    EXPECT_TRUE(UiTest::waitUntil([&] { return !editor; }));
    EXPECT_EQ(label(openHub(), "profileRole"), "实验班");
}

TEST_F(MineViewControllerTest, DeletingTheCurrentClassFromTheHub)
{
    // Only one class: refused
    MineViewController* hub = openHub();
    press(hub, "mineRow:删除当前班级");
    // The confirmation comes first even for the only class. The refusal follows as a second alert,
    // once 删除 has been pressed.
    EXPECT_EQ(answerAlert("删除"),
              QStringList({"删除班级", "将删除「默认班级」及其学生、成绩、课表、座位和待办，且无法恢复。"}));
    EXPECT_EQ(answerAlert("知道了"), QStringList({"无法删除", "至少保留一个班级"}));

    // Two classes: the other one becomes current and the root starts again
    const SchoolClass other = addClass("二班");
    hub = openHub();
    press(hub, "mineRow:删除当前班级");
    answerAlert("删除");
    // The default class was current and is now deleted, so the current id has to move to the one
    // that remains.
    EXPECT_EQ(ClassStore::shared().currentClassId(), other.localId);
    EXPECT_EQ(nav()->rootViewController()->title(), "二班");
    EXPECT_EQ(label(openHub(), "profileName"), "二班");
}

} // namespace
