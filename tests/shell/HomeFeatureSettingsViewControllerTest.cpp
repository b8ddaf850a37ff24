#include "shell/HomeFeatureSettingsViewController.h"

#include "ShellScreenTest.h"
#include "shell/HomeFeatureSettingCell.h"
#include "shell/HomeFeatureStore.h"
#include "shell/MacFeatureCell.h"
#include "shell/MacFeatureGrid.h"
#include "shell/MacHomeViewController.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ToggleSwitch.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>

namespace {

class HomeFeatureSettingsTest : public ShellScreenTest {
protected:
    HomeFeatureSettingsViewController* openSettings()
    {
        press(openHub(), "mineRow:首页功能");
        return qobject_cast<HomeFeatureSettingsViewController*>(top());
    }

    static QStringList rowTitles(HomeFeatureSettingsViewController* screen)
    {
        QStringList titles;
        for (int row = 0; row < screen->tableView()->count(); ++row) {
            titles << screen->cellAt(row)->titleLabel()->text();
        }
        return titles;
    }

    // The colour the label's text is drawn in: its darkest pixel on the light card.
    static QColor textColour(QLabel* label)
    {
        const QImage image = label->grab().toImage();
        QColor darkest(Qt::white);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel(image.pixel(x, y));
                if (pixel.lightness() < darkest.lightness()) {
                    darkest = pixel;
                }
            }
        }
        return darkest;
    }

    static QStringList storedIds()
    {
        QStringList ids;
        for (const HomeFeaturePref& pref : HomeFeatureStore::prefs()) {
            ids << pref.id + (pref.visible ? "" : "-");
        }
        return ids;
    }

    static QStringList catalogueTitles()
    {
        QStringList titles;
        for (const HomeFeature& feature : HomeFeatureStore::catalog()) {
            titles << feature.title;
        }
        return titles;
    }

    // Same call the list makes when a dragged row is dropped.
    static void drag(HomeFeatureSettingsViewController* screen, int from, int to)
    {
        QAbstractItemModel* model = screen->tableView()->model();
        ASSERT_TRUE(model->moveRow(QModelIndex(), from, QModelIndex(), to > from ? to + 1 : to));
    }
};

TEST_F(HomeFeatureSettingsTest, DragSavesOrderAtOnceAndTheWorkbenchFollows)
{
    // Given the workbench built before the change
    auto* home = qobject_cast<MacHomeViewController*>(nav()->rootViewController());
    ASSERT_NE(home, nullptr);
    auto* grid = home->findChild<MacFeatureGrid*>();
    HomeFeatureSettingsViewController* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(rowTitles(screen), catalogueTitles());

    // When the last row is dragged to the top and another hidden
    drag(screen, 14, 0);
    screen->cellAt(3)->toggle()->click();

    // Then the stored order has it first, hidden rows keep their place
    const QStringList stored = storedIds();
    EXPECT_EQ(stored.mid(0, 4), QStringList({"students", "worklog", "attendance", "homework-"}));
    EXPECT_EQ(screen->cellAt(0)->titleLabel()->text(), "学生管理");
    EXPECT_EQ(screen->cellAt(0)->featureId(), "students");
    // and the workbench grid shows the new order without the hidden one
    ASSERT_FALSE(grid->cells().isEmpty());
    EXPECT_EQ(grid->cells().first()->feature().title, "学生管理");
    EXPECT_EQ(grid->cells().size(), 14);

    // A hidden title is drawn in the subtitle grey, shown again in the title colour
    QLabel* title = screen->cellAt(3)->titleLabel();
    EXPECT_EQ(textColour(title), QColor(0x8A, 0x8F, 0x99));
    screen->cellAt(3)->toggle()->click();
    EXPECT_EQ(textColour(title), AppTheme::Colors::title().color());
}

TEST_F(HomeFeatureSettingsTest, RestoreShowsAllFifteenInCatalogueOrder)
{
    HomeFeatureSettingsViewController* screen = openSettings();
    drag(screen, 0, 5);
    for (int row = 0; row < 15; ++row) {
        screen->cellAt(row)->toggle()->click();
    }
    EXPECT_TRUE(HomeFeatureStore::visibleItems().isEmpty());

    // "取消" changes nothing
    pressBar("homeFeaturesRestoreButton");
    EXPECT_EQ(answerAlert("取消"),
              QStringList({"恢复默认首页？", "会显示全部入口，并还原成最初的排列顺序。"}));
    EXPECT_TRUE(HomeFeatureStore::visibleItems().isEmpty());

    pressBar("homeFeaturesRestoreButton");
    answerAlert("恢复");
    EXPECT_EQ(HomeFeatureStore::prefs(), HomeFeatureStore::defaultPrefs());
    EXPECT_EQ(rowTitles(screen), catalogueTitles());
    for (int row = 0; row < 15; ++row) {
        EXPECT_TRUE(screen->cellAt(row)->toggle()->isChecked());
    }
}

TEST_F(HomeFeatureSettingsTest, StoredUnknownIdsAreNotListed)
{
    HomeFeatureStore::save({{"ghost", true}, {"grades", false}});
    HomeFeatureSettingsViewController screen;
    EXPECT_EQ(screen.tableView()->count(), 15);
    EXPECT_EQ(screen.cellAt(0)->featureId(), "grades");
    EXPECT_FALSE(screen.cellAt(0)->toggle()->isChecked());
}

} // namespace
