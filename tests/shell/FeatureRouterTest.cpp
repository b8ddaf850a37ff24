/*
 * Checks which screen the router makes for a destination: a built-in one, one from a registered
 * module factory, or an empty placeholder that shows the title. Screens are held in unique_ptr
 * because the caller owns what makeRoot returns. The module registry is shared by the whole
 * process, so a test that changes it has to put the program's own registrations back.
 */
#include "ShellTest.h"
#include "shell/FeatureRouter.h"
#include "shell/FeatureWiring.h"
#include "shell/MacHomeViewController.h"

#include <memory>

namespace {

class FeatureRouterTest : public ShellTest {};

TEST_F(FeatureRouterTest, UnlandedFeaturesOpenAsEmptyScreensTitledExactly)
{
    const QList<std::pair<QString, QString>> cases = {
        {"考勤 ", "考勤 "}, {"", ""}, {"尚未开放的功能", "尚未开放的功能"},
    };
    for (const auto& [title, shown] : cases) {
        std::unique_ptr<ViewController> screen(FeatureRouter::makeRoot(FeatureRouter::destination(title)));
        ASSERT_NE(screen, nullptr) << title.toStdString();
        EXPECT_EQ(screen->title(), shown) << title.toStdString();
        EXPECT_EQ(screen->objectName(), "featurePlaceholder");
    }
    // The roster has landed; its alias opens it too.
    std::unique_ptr<ViewController> roster(FeatureRouter::makeRoot(FeatureRouter::destination("学生档案")));
    EXPECT_EQ(roster->title(), "学生管理");
    EXPECT_EQ(roster->objectName(), "studentManage");
    // The to-do list has landed; its alias opens it too.
    std::unique_ptr<ViewController> todos(FeatureRouter::makeRoot(FeatureRouter::destination("待办提醒")));
    EXPECT_EQ(todos->title(), "待办");
    EXPECT_EQ(todos->objectName(), "todoList");
}

TEST_F(FeatureRouterTest, HomeIsTheWorkbenchAndEveryCallMakesANewScreen)
{
    std::unique_ptr<ViewController> first(FeatureRouter::makeRoot(FeatureRouter::destination("首页")));
    std::unique_ptr<ViewController> second(FeatureRouter::makeRoot(FeatureDestination::home()));
    EXPECT_NE(qobject_cast<MacHomeViewController*>(first.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    // makeModule answers only for modules. Titles with a built-in screen and unknown titles give
    // null, so there is nothing to delete here.
    for (const char* title : {"首页", "待办", "学生管理", "我的", "考勤 "}) {
        EXPECT_EQ(FeatureRouter::makeModule(title), nullptr) << title;
    }
}

TEST_F(FeatureRouterTest, RegisteredScreensAreMadeForModulesOnly)
{
    FeatureRouter::registerModule("课程表", [] {
        auto* screen = new ViewController;
        screen->setObjectName("timetable");
        return screen;
    });
    // Registering a factory does not make a title a module. With its trailing space this title is
    // still an unknown destination, so makeModule gives null below in spite of the factory.
    FeatureRouter::registerModule("课程表 ", [] { return new ViewController; });
    std::unique_ptr<ViewController> module(FeatureRouter::makeRoot(FeatureRouter::destination("课程表")));
    EXPECT_EQ(module->objectName(), "timetable");
    EXPECT_EQ(FeatureRouter::makeModule("课程表 "), nullptr);
    // A null factory takes the registration away: the destination is still a module, but makeRoot
    // falls back to the placeholder.
    FeatureRouter::registerModule("课程表", nullptr);
    std::unique_ptr<ViewController> placeholder(FeatureRouter::makeRoot(FeatureDestination::module("课程表")));
    EXPECT_EQ(placeholder->objectName(), "featurePlaceholder");
    // Later tests of this process open the features the program registers.
    FeatureWiring::install();
}

} // namespace
