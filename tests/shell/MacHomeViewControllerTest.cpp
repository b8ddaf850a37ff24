/*
 * Builds the workbench screen against the test stores and reads back what it shows: hero texts,
 * status cards and feature tiles. Data reaches the cards through the functions in
 * WorkbenchStatusSources, which are read again when a change notification arrives. In the other
 * direction, clicks on cards and tiles come out as select-feature notifications, which the fixture
 * collects in posted. The remaining tests resize the grid or the screen and check how tiles and
 * cards are arranged.
 */
#include "ShellTest.h"
#include "duty/DutyStore.h"
#include "platform/NotificationCenter.h"
#include "shell/FeatureRouter.h"
#include "shell/HomeFeatureStore.h"
#include "shell/MacFeatureCell.h"
#include "shell/MacFeatureGrid.h"
#include "shell/MacHomeViewController.h"
#include "shell/MacStatusCardView.h"
#include "shell/WorkbenchStatusSources.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SchoolClass.h"
#include "storage/StoreNotifications.h"

#include <QLabel>
#include <memory>

namespace {

class MacHomeViewControllerTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The sources are shared by the whole process and some tests replace their functions, so
        // TearDown puts this copy back.
        savedSources = WorkbenchStatusSources::shared();
        // Stands in for the root controller: it only records the title each notification asks for,
        // in order.
        NotificationCenter::shared().addObserver(StoreNotifications::macSelectFeature, &observer,
                                                 [this](const QVariantMap& info) {
                                                     posted << info.value(StoreNotifications::selectFeatureObjectKey).toString();
                                                 });
    }
    void TearDown() override
    {
        WorkbenchStatusSources::shared() = savedSources;
        ShellTest::TearDown();
    }

    std::unique_ptr<MacHomeViewController> showHome(int width = 1000)
    {
        auto home = std::make_unique<MacHomeViewController>();
        home->resize(width, 800);
        home->show();
        return home;
    }

    // The label must exist, as the result of findChild is used unchecked.
    static QString heroText(MacHomeViewController* home, const QString& name)
    {
        return home->findChild<QLabel*>(name)->text();
    }

    QList<MacStatusCardView*> cards(MacHomeViewController* home)
    {
        return visibleChildren<MacStatusCardView>(home, "statusCard");
    }

    WorkbenchStatusSources savedSources;
    QObject observer;
    QStringList posted;
};

TEST_F(MacHomeViewControllerTest, ShowsTheCurrentClassAndItsLiveStudents)
{
    const QString classId = ClassStore::shared().currentClassId();
    // Only s1 and s2 count: "gone" is added with the flag set and "other" belongs to another
    // class, so the subtitle says 2.
    addStudent("s1", classId);
    addStudent("s2", classId);
    addStudent("gone", classId, true);
    addStudent("other", "another-class");
    auto home = showHome();

    EXPECT_EQ(home->title(), "默认班级");
    EXPECT_EQ(heroText(home.get(), "heroTitle"), "默认班级");
    EXPECT_TRUE(heroText(home.get(), "heroSubtitle").endsWith("  ·  2 名学生  ·  数据只保存在这台电脑"));
    EXPECT_EQ(home->findChild<QLabel*>("featureHeading")->text(), "全部功能");
    QStringList subtitles;
    for (MacStatusCardView* card : cards(home.get())) {
        subtitles << card->subtitle();
    }
    EXPECT_EQ(subtitles, QStringList({"今天没有待办", "布置作业、点未交，名单可一键复制发给家长",
                                      "分组值日，今天一组明天换一组", "记下考试、开学和节日，首页就能看到还剩几天"}));

    // A to-do count comes through its source on the next change notification
    WorkbenchStatusSources::shared().todoBadgeCount = [] { return 3; };
    // Replacing the source alone does not touch the card; the notification makes the screen read
    // it again.
    NotificationCenter::shared().post(StoreNotifications::todoDidChange);
    EXPECT_EQ(cards(home.get()).first()->subtitle(), "3 件待处理");
}

TEST_F(MacHomeViewControllerTest, ALineWhoseFirstReadPostsAChangeShowsOnce)
{
    // The duty line's first read for a class saves its default settings and
    // posts the change the workbench reloads on, while the workbench reloads.
    WorkbenchStatusSources::shared().dutyBanner = [] { return DutyStore::shared().bannerSubtitle(); };
    auto home = showHome();
    SchoolClass other = SchoolClass::blank();
    other.name = "二班";
    // Switching makes the open screen reload for a class whose duty settings have not been read
    // yet, so the notification arrives in the middle of that reload.
    ClassStore::shared().switchTo(ClassStore::shared().save(other).localId);

    const QList<MacStatusCardView*> shown = cards(home.get());
    // A nested reload that added its own set of cards would leave more than four here.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.at(2)->subtitle(), "分组值日，今天一组明天换一组");
    // One row of defaults for each class: the first from opening the screen, the second from the
    // switch.
    EXPECT_EQ(SQLiteDatabase::shared().query("SELECT COUNT(*) FROM duty_settings", {}, mapFirstColumnInt).value(0), 2);
}

TEST_F(MacHomeViewControllerTest, WithoutAClassFallsBackQuietly)
{
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    auto home = showHome();
    EXPECT_EQ(home->title(), "工作台");
    EXPECT_EQ(heroText(home.get(), "heroTitle"), "班级");
    EXPECT_TRUE(heroText(home.get(), "heroSubtitle").contains("  ·  0 名学生"));
    // Without a class the to-do card shows a plain invitation instead of "今天没有待办".
    EXPECT_EQ(cards(home.get()).first()->subtitle(), "打开待办");
}

TEST_F(MacHomeViewControllerTest, CardsAndTilesAskTheRootToOpenTheirFeature)
{
    auto home = showHome();
    const auto shownCards = cards(home.get());
    ASSERT_EQ(shownCards.size(), 4);
    QTest::mouseClick(shownCards[0], Qt::LeftButton);
    QTest::mouseClick(shownCards[1], Qt::LeftButton);
    // The value call gives null rather than failing when there are fewer than three tiles. The
    // third tile opens the same feature as the second card, which is why that title is expected
    // twice.
    auto* tile = visibleChildren<MacFeatureCell>(home.get(), "featureTile").value(2);
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    EXPECT_EQ(posted, QStringList({"待办", "作业反馈", "作业反馈"}));
}

TEST_F(MacHomeViewControllerTest, GridColumnsAndHeightFollowItsWidth)
{
    auto home = showHome();
    auto* grid = home->findChild<MacFeatureGrid*>("featureGrid");
    struct Case {
        int width, columns, tileWidth, height;
    };
    for (const Case& c : {Case{1100, 5, 210, 192}, Case{819, 3, 265, 328}}) {
        grid->resize(c.width, grid->height());
        // The height depends on the width, so it is worked out again after the resize, without
        // waiting for a layout pass.
        grid->updateHeight();
        const auto cells = grid->cells();
        ASSERT_EQ(cells.size(), 15);
        EXPECT_EQ(grid->height(), c.height) << c.width;
        EXPECT_EQ(cells[0]->geometry(), QRect(0, 0, c.tileWidth, 56)) << c.width;
        // The cell with index c.columns is the first of the second row, at 56 + 12 = 68, and the
        // one before it still lies in the first row.
        EXPECT_EQ(cells[c.columns]->geometry().topLeft(), QPoint(0, 68)) << c.width;
        EXPECT_EQ(cells[c.columns - 1]->geometry().y(), 0) << c.width;
    }
}

TEST_F(MacHomeViewControllerTest, HidingFeaturesRemovesTilesAtOnce)
{
    auto home = showHome();
    HomeFeatureStore::setVisible("worklog", false);
    auto tiles = visibleChildren<MacFeatureCell>(home.get(), "featureTile");
    // Read straight after the change with no event processing between, so the tiles must be gone
    // by the time setVisible returns.
    ASSERT_EQ(tiles.size(), 14);
    EXPECT_EQ(tiles.first()->feature().title, "考勤");

    // The loop hides "worklog" a second time, which changes nothing.
    for (const HomeFeature& feature : HomeFeatureStore::catalog()) {
        HomeFeatureStore::setVisible(feature.id, false);
    }
    EXPECT_TRUE(visibleChildren<MacFeatureCell>(home.get(), "featureTile").isEmpty());
    EXPECT_EQ(home->findChild<MacFeatureGrid*>("featureGrid")->height(), 0);
    EXPECT_TRUE(home->findChild<QLabel*>("featureHeading")->isVisible());
}

TEST_F(MacHomeViewControllerTest, NarrowContentFoldsTheCardsIntoTwoRows)
{
    auto home = showHome(740);
    // Counts the different heights at which cards start. Mapping to the screen makes the positions
    // comparable even if the cards have different parents.
    auto rowsOfCards = [&] {
        QSet<int> tops;
        for (MacStatusCardView* card : cards(home.get())) {
            tops.insert(card->mapTo(home.get(), QPoint()).y());
        }
        return tops.size();
    };
    // 740 less the two 20-px margins leaves a 700-px column
    ASSERT_TRUE(UiTest::waitUntil([&] { return rowsOfCards() == 2; }));
    // A width of 1000 leaves 960 for the cards, above the 720 limit, so they return to one row.
    home->resize(1000, 800);
    EXPECT_TRUE(UiTest::waitUntil([&] { return rowsOfCards() == 1; }));
}

} // namespace
