/*
 * Drives the home tab as a user would, with mouse, context menu and drag events, and checks its
 * title, banner carousel, feature grid and edit mode. showTabs() builds the screen; what a test
 * stores in HomeFeatureStore or sets in WorkbenchStatusSources before it is there from the start,
 * while later changes are usually followed by settle() before the widgets are read. Editing and
 * dropping are checked twice over, on the tiles shown and on the stored ids, since the grid must
 * save at once. Tiles and banners are looked up by their Chinese titles, which can differ for the
 * same feature.
 */
#include "PhoneLayoutTest.h"
#include "platform/UserDefaults.h"
#include "shell/FeatureRouter.h"
#include "shell/FeatureWiring.h"
#include "shell/HomeFeatureAddCell.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/ElidedLabel.h"

#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

namespace {

class HomeViewControllerTest : public PhoneLayoutTest {
protected:
    // A press held on `widget` until its long press fires.
    static void longPress(QWidget* widget)
    {
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        // The extra 150 ms let the long press timer fire before the release, which would otherwise
        // make this an ordinary click.
        QTest::qWait(HomeFeatureGrid::longPressMs + 150);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }

    // Enters edit mode through the context menu event, which spares the wait of a real long press.
    // It needs at least one visible tile, because it aims at the first one.
    void enterEditing()
    {
        const QPoint pos = grid()->cells().first()->geometry().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, grid()->mapToGlobal(pos));
        QApplication::sendEvent(grid(), &event);
        ASSERT_TRUE(home()->isGridEditing());
    }

    // Drags the tile at `from` with the grid's own drag data and drops it over item `to`.
    void dropTile(int from, int to, bool expectAccepted)
    {
        // The caller owns the drag data, and the events below hold only a plain pointer to it, so
        // it must live until the drop is handled. Outside edit mode dragData() gives null and the
        // helper stops here.
        std::unique_ptr<QMimeData> data(grid()->dragData(from));
        ASSERT_NE(data, nullptr);
        // cells() holds the feature tiles only, so an index equal to its size means the add tile,
        // which exists only while editing.
        const QPoint target = to < grid()->cells().size() ? grid()->cells()[to]->geometry().center()
                                                          : grid()->addCell()->geometry().center();
        QDragEnterEvent enter(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid(), &enter);
        QDragMoveEvent move(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid(), &move);
        EXPECT_EQ(move.isAccepted(), expectAccepted);
        // Sent even when the move was refused, so a refused target must also leave the order alone
        // when a drop does reach it.
        QDropEvent drop(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid(), &drop);
        settle();
    }

    void clickBanner(const QString& title)
    {
        settle();
        const int index = static_cast<int>(bannerTitles().indexOf(title));
        // A missing title gives -1, which the current page would never equal; without this stop
        // the loop below would not end.
        ASSERT_GE(index, 0) << title.toStdString();
        HomeBannerCarousel* carousel = home()->carousel();
        QWidget* viewport = carousel->findChild<QWidget*>("bannerScroll");
        // Bring that page under the pointer first, as the teacher would.
        while (carousel->currentPage() != index) {
            carousel->advance();
        }
        // The page number can be ahead of the scrolling. Clicking before the offset reaches index
        // * width could hit a neighbouring banner.
        ASSERT_TRUE(
            UiTest::waitUntil([&] { return carousel->contentOffset() == index * viewport->width(); }));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, viewport->rect().center());
        settle();
    }
};

} // namespace

TEST_F(HomeViewControllerTest, TitleIsTheCurrentClassOrHome)
{
    SchoolClass renamed = *ClassStore::shared().load(ClassStore::shared().currentClassId());
    renamed.name = "三年级二班";
    ClassStore::shared().save(renamed);
    showTabs();
    EXPECT_EQ(home()->title(), renamed.displayName());

    // An id with no class behind it must give the plain title instead of an empty one;
    // refreshTitle() makes the screen read the id again.
    UserDefaults::standard().setValue("kivora.current_class_id", "missing");
    home()->refreshTitle();
    EXPECT_EQ(home()->title(), "首页");
}

TEST_F(HomeViewControllerTest, BannersFollowTheVisibleFeaturesAndTheToDoBannerAlwaysShows)
{
    showTabs();
    // Fifteen features plus the to-do banner, which is no catalogue feature and so can't be
    // hidden. Hiding two features below leaves 14.
    ASSERT_EQ(bannerTitles().size(), 16);
    EXPECT_EQ(bannerTitles().first(), "调课助手");
    EXPECT_EQ(bannerTitles().last(), "学生档案");

    HomeFeatureStore::setVisible("countdown", false);
    HomeFeatureStore::setVisible("students", false);
    settle();
    EXPECT_FALSE(bannerTitles().contains("倒数日"));
    EXPECT_FALSE(bannerTitles().contains("学生档案"));
    EXPECT_EQ(bannerTitles().size(), 14);

    // With every feature hidden only the to-do banner is left: no dots, no timer
    hideAllBut({});
    EXPECT_EQ(bannerTitles(), QStringList{"待办提醒"});
    EXPECT_FALSE(home()->carousel()->findChild<QWidget*>("pageControl")->isVisible());
    EXPECT_FALSE(home()->carousel()->isTimerRunning());
    EXPECT_FALSE(grid()->isVisible());
    auto* hint = home()->findChild<QLabel*>("emptyFeaturesLabel");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), "首页入口已全部隐藏。长按可添加，或在「我的 → 首页功能」里打开。");
}

TEST_F(HomeViewControllerTest, TwoBannersMoveEveryFourSecondsWrapAndPauseWhileDragged)
{
    hideAllBut({"duty"});
    showTabs();
    HomeBannerCarousel* carousel = home()->carousel();
    ASSERT_EQ(bannerTitles(), (QStringList{"值日安排", "待办提醒"}));
    EXPECT_TRUE(carousel->findChild<QWidget*>("pageControl")->isVisible());
    auto* timer = carousel->findChild<QTimer*>("bannerTimer");
    // The real interval is checked first, because the test shortens it below to avoid waiting four
    // seconds for each page.
    EXPECT_EQ(timer->interval(), 4000);
    EXPECT_TRUE(carousel->isTimerRunning());

    // The timer moves on one page and wraps from the last to the first
    timer->setInterval(1);
    // With two pages, seeing page 1 and then page 0 again proves the wrap.
    ASSERT_TRUE(UiTest::waitUntil([&] { return carousel->currentPage() == 1; }));
    ASSERT_TRUE(UiTest::waitUntil([&] { return carousel->currentPage() == 0; }));
    // Back to the long interval before the drag, so that the timer doesn't turn a page while the
    // pointer is at work.
    timer->setInterval(4000);
    carousel->startTimer();

    // Dragged by hand the carousel stops, and goes on once it settles on a page
    QWidget* viewport = carousel->findChild<QWidget*>("bannerScroll");
    const QPoint start = viewport->rect().center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    // A first short move of 20 pixels gets past the drag threshold; the second goes to two thirds
    // of the width, far enough to settle on the next page.
    QTest::mouseMove(viewport, start - QPoint(20, 0));
    QTest::mouseMove(viewport, start - QPoint(viewport->width() * 2 / 3, 0));
    EXPECT_FALSE(carousel->isTimerRunning());
    EXPECT_GT(carousel->contentOffset(), 0);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier,
                        start - QPoint(viewport->width() * 2 / 3, 0));
    // The page counts as turned on release, while the offset only gets there later, hence the wait
    // for it below.
    EXPECT_EQ(carousel->currentPage(), 1);
    EXPECT_TRUE(carousel->isTimerRunning());
    EXPECT_TRUE(UiTest::waitUntil([&] { return carousel->contentOffset() == viewport->width(); }));

    // Leaving the tab stops it
    tabs->setSelectedIndex(MainTabBarController::mineTab);
    EXPECT_FALSE(carousel->isTimerRunning());
}

TEST_F(HomeViewControllerTest, BannerLinesComeFromTheStatusSourcesOrTheirOwnText)
{
    WorkbenchStatusSources& sources = WorkbenchStatusSources::shared();
    // Each source shows another outcome: text is used as it is, the motto gets "班训：" in front, and
    // both an empty string and an exception fall back to the banner's own text. One unreadable
    // source must not break the rest of the carousel.
    sources.dutyBanner = [] { return QStringLiteral("今日值日：第二组"); };
    sources.classMotto = [] { return QStringLiteral("勤学善思"); };
    sources.pointBanner = [] { return QString(); };
    sources.swapBanner = []() -> QString { throw std::runtime_error("unreadable"); };
    showTabs();
    EXPECT_EQ(bannerSubtitle("值日安排"), "今日值日：第二组");
    EXPECT_EQ(bannerSubtitle("班级建设"), "班训：勤学善思");
    EXPECT_EQ(bannerSubtitle("学生积分"), "点名加减分，青铜到王者，激励看得见");
    EXPECT_EQ(bannerSubtitle("调课助手"), "对调、代课、挪课、停课，一键生成通知发给家长");
    // No source is set here for this banner, so it shows its own text.
    EXPECT_EQ(bannerSubtitle("错题本"),
              "拍试卷入库，或拍照把文字认出来；按科目和学生归档，待订正和已掌握分开看");

    // A motto gone and a change posted: the banner reads its own line again
    sources.classMotto = [] { return QString(); };
    // Replacing the source tells nobody; the post is what makes the banner ask it again.
    StoreNotifications::post(StoreNotifications::sceneryDidChange);
    settle();
    EXPECT_EQ(bannerSubtitle("班级建设"), "班训、班委会、荣誉和活动拍照入库，班级文化集中在一处");
}

TEST_F(HomeViewControllerTest, GridColumnsAndHeightFollowItsWidth)
{
    showTabs();
    struct Case {
        int width;
        int tileWidth;
        int columns;
    };
    for (const Case& c : {Case{400, 94, 4}, Case{600, 93, 6}, Case{300, 69, 4}}) {
        grid()->setFixedWidth(c.width);
        settle();
        const QList<HomeFeatureGridCell*> cells = grid()->cells();
        EXPECT_EQ(cells.first()->width(), c.tileWidth) << c.width;
        // The cell at index `columns` is the first of the second row, so its top is one tile
        // height plus one row gap: 96 + 22 = 118.
        EXPECT_EQ(cells[c.columns]->y(), 96 + 22) << c.width;
        // QRect::right() is the last pixel inside, hence width - 1. At 600, six tiles of 93 leave
        // 42 pixels for five gaps, so the gaps must take up the remainder for the row to end
        // flush.
        EXPECT_EQ(cells[c.columns - 1]->geometry().right(), c.width - 1) << c.width;
    }

    // Fifteen features and the add tile at four columns: four rows
    grid()->setFixedWidth(400);
    enterEditing();
    settle();
    EXPECT_EQ(grid()->itemCount(), 16);
    // 16 items at four columns make four rows: 4 * 96 + 3 * 22 = 450.
    EXPECT_EQ(grid()->height(), 450);
}

TEST_F(HomeViewControllerTest, ALongPressStartsEditingAndHidingStoresAtOnce)
{
    showTabs();
    EXPECT_EQ(grid()->findChild<QTimer*>("longPressTimer")->interval(), 450);
    // The real press is used here, not enterEditing(), since the timer itself is under test.
    longPress(tile("课程表"));
    ASSERT_TRUE(home()->isGridEditing());
    ASSERT_NE(barButton("finishGridEditing"), nullptr);
    EXPECT_EQ(barButton("finishGridEditing")->text(), "完成");
    ASSERT_NE(grid()->addCell(), nullptr);
    EXPECT_EQ(grid()->addCell()->titleText(), "添加");
    for (HomeFeatureGridCell* cell : grid()->cells()) {
        EXPECT_TRUE(cell->hideButton()->isVisible());
        EXPECT_EQ(cell->hideButton()->accessibleName(), "隐藏");
        EXPECT_TRUE(cell->isJiggling());
    }

    // Hiding a tile stores it and keeps editing
    QTest::mouseClick(tile("课程表")->hideButton(), Qt::LeftButton);
    settle();
    // storedIds(false) lists the hidden ids and storedIds(true) the visible ones.
    EXPECT_TRUE(storedIds(false).contains("timetable"));
    EXPECT_FALSE(tileTitles().contains("课程表"));
    EXPECT_TRUE(home()->isGridEditing());

    // A tile clicked while editing opens nothing
    QTest::mouseClick(tile("倒数日"), Qt::LeftButton);
    // Only the root screen is on the tab's stack, so the click pushed nothing.
    EXPECT_EQ(tabs->tab(0)->viewControllers().size(), 1);

    // "完成" ends editing
    QTest::mouseClick(barButton("finishGridEditing"), Qt::LeftButton);
    EXPECT_FALSE(home()->isGridEditing());
    EXPECT_EQ(barButton("finishGridEditing"), nullptr);
    EXPECT_FALSE(grid()->cells().first()->hideButton()->isVisible());
    EXPECT_FALSE(grid()->cells().first()->isJiggling());
}

TEST_F(HomeViewControllerTest, HidingTheLastTileLeavesEditingAndTheHintTakesALongPress)
{
    hideAllBut({"countdown"});
    showTabs();
    enterEditing();
    QTest::mouseClick(tile("倒数日")->hideButton(), Qt::LeftButton);
    settle();
    // With no tile left, editing ends by itself and the hint takes the grid's place.
    EXPECT_FALSE(home()->isGridEditing());
    EXPECT_TRUE(storedIds(true).isEmpty());
    auto* hint = home()->findChild<QLabel*>("emptyFeaturesLabel");
    ASSERT_TRUE(hint->isVisible());
    EXPECT_FALSE(grid()->isVisible());

    longPress(hint);
    EXPECT_TRUE(home()->isGridEditing());
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(grid()->isVisible());
    // Editing brings the grid back with the add tile as its only item, which is the way out of a
    // fully hidden home page.
    EXPECT_EQ(grid()->itemCount(), 1);
    EXPECT_NE(grid()->addCell(), nullptr);
}

TEST_F(HomeViewControllerTest, TheAddTileOffersTheHiddenFeaturesInStoredOrder)
{
    showTabs();
    enterEditing();

    // Nothing hidden: the alert instead of the sheet
    QTest::mouseClick(grid()->addCell(), Qt::LeftButton);
    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "没有可添加的入口");
    EXPECT_EQ(box->informativeText(), "首页功能已全部显示。");
    UiTest::clickMessageBoxButton(box, "知道了");

    // Hidden in the reverse of their stored order, so the sheet below shows that it lists "工作留痕"
    // first because of the store, not because of when each was hidden.
    HomeFeatureStore::setVisible("scenery", false);
    HomeFeatureStore::setVisible("worklog", false);
    settle();
    QTest::mouseClick(grid()->addCell(), Qt::LeftButton);
    QMenu* sheet = nullptr;
    ASSERT_TRUE(UiTest::waitUntil([&] {
        // The popup may not be open yet, so a null or a popup of another type keeps the wait
        // going.
        return (sheet = QApplication::activePopupWidget()
                            ? qobject_cast<QMenu*>(QApplication::activePopupWidget())
                            : nullptr) != nullptr;
    }));
    QStringList entries;
    for (QAction* action : sheet->actions()) {
        if (!action->isSeparator()) {
            entries << action->text();
        }
    }
    EXPECT_EQ(entries, (QStringList{"添加到首页", "工作留痕", "班级建设", "取消"}));

    // This index counts separators, unlike `entries`: "班级建设" is at 2 there and at 3 here, because
    // one separator comes before it. Triggering an action in code doesn't close the menu, so that
    // is done separately.
    sheet->actions()[3]->trigger();
    sheet->close();
    settle();
    EXPECT_TRUE(storedIds(true).contains("scenery"));
    EXPECT_TRUE(tileTitles().contains("班级建设"));
    EXPECT_TRUE(home()->isGridEditing());
}

TEST_F(HomeViewControllerTest, DroppingATileStoresTheNewOrderWithTheHiddenOnesAfter)
{
    HomeFeatureStore::setVisible("attendance", false);
    HomeFeatureStore::setVisible("duty", false);
    showTabs();
    const QStringList before = tileTitles();

    // In normal mode nothing can be dragged
    EXPECT_EQ(grid()->dragData(0), nullptr);

    enterEditing();
    // Dropping item 0 on item 2 puts it at index 2 and moves the two between up, the same as
    // QList::move(0, 2): a, b, c becomes b, c, a.
    dropTile(0, 2, true);
    QStringList expected = before;
    expected.move(0, 2);
    EXPECT_EQ(tileTitles(), expected);
    const QStringList prefs = storedIds(true) + storedIds(false);
    QStringList stored;
    for (const HomeFeaturePref& pref : HomeFeatureStore::prefs()) {
        stored << pref.id;
    }
    // Hidden modules go to the end of the stored order. "attendance" stood between "worklog" and
    // "homework" before, so "homework" is now first and "worklog" third.
    EXPECT_EQ(stored.mid(stored.size() - 2), (QStringList{"attendance", "duty"}));
    EXPECT_EQ(stored.first(), "homework");
    EXPECT_EQ(stored[2], "worklog");

    // A drop on the add tile changes nothing
    const QStringList reordered = tileTitles();
    // The last item is the add tile, one past the last feature, so dropTile() aims at it and
    // expects the move to be refused.
    dropTile(1, grid()->itemCount() - 1, false);
    EXPECT_EQ(tileTitles(), reordered);
}

TEST_F(HomeViewControllerTest, BannersAndTilesSwitchTabsOrPushTheirFeature)
{
    // Roll call stands in here; the countdowns have no screen.
    struct RestoreWiring {
        ~RestoreWiring()
        {
            FeatureRouter::registerModule("考勤", nullptr);
            FeatureWiring::install();
        }
    } restore;
    FeatureRouter::registerModule("倒数日", nullptr);
    FeatureRouter::registerModule("考勤", [] {
        auto* screen = new ViewController;
        screen->setObjectName("rollCallStandIn");
        return screen;
    });
    showTabs();

    clickBanner("待办提醒");
    EXPECT_EQ(tabs->selectedIndex(), 1);

    // The banners and tiles live on the first tab, so each step goes back there before the next
    // click.
    tabs->setSelectedIndex(0);
    clickBanner("学生档案");
    EXPECT_EQ(tabs->selectedIndex(), 2);

    tabs->setSelectedIndex(0);
    QTest::mouseClick(tile("学生管理"), Qt::LeftButton);
    // The tile "学生管理" and the banner "学生档案" are the same feature and lead to the same tab.
    EXPECT_EQ(tabs->selectedIndex(), 2);

    // "考勤记录" pushes roll call without the tab bar; back brings the bar again
    tabs->setSelectedIndex(0);
    clickBanner("考勤记录");
    // The screen is pushed on the home tab's own stack, so the selected tab stays the same and
    // pop() returns to home.
    ASSERT_EQ(tabs->tab(0)->topViewController()->objectName(), "rollCallStandIn");
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    tabs->tab(0)->pop();
    EXPECT_TRUE(tabs->tabBar()->isVisible());

    // A feature without a screen answers with the standard alert
    QTest::mouseClick(tile("倒数日"), Qt::LeftButton);
    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "倒数日");
    EXPECT_EQ(box->informativeText(), "功能开发中，后续接入业务页");
    UiTest::clickMessageBoxButton(box, "知道了");
}
