/*
 * Builds the tab controller at a narrow window size and gives tests short ways to read what its
 * home screen shows. A test calls showTabs() first, since the banner, tile and bar button lookups
 * all go through tabs. The lookups read the live widgets each time, while hideAllBut() and
 * storedIds() work on HomeFeatureStore directly.
 */
#pragma once

#include "ShellTest.h"
#include "shell/HomeBannerCarousel.h"
#include "shell/HomeBannerPage.h"
#include "shell/HomeFeatureGrid.h"
#include "shell/HomeFeatureGridCell.h"
#include "shell/HomeFeatureStore.h"
#include "shell/HomeViewController.h"
#include "shell/MainTabBarController.h"
#include "shell/WorkbenchStatusSources.h"
#include "ui_kit/NavigationController.h"

#include <QTest>
#include <QToolButton>
#include <memory>

// The phone layout shown at a phone's size, with the status sources put back
// after each test.
class PhoneLayoutTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        savedSources = WorkbenchStatusSources::shared();
    }
    void TearDown() override
    {
        // Other windows are closed while the controller still exists; tabs itself is skipped
        // because the reset below destroys it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget != tabs.get()) {
                widget->close();
            }
        }
        tabs.reset();
        QApplication::processEvents();
        // Put back only once the controller is gone and pending events have run, so neither works
        // on half-restored sources.
        WorkbenchStatusSources::shared() = savedSources;
        ShellTest::TearDown();
    }

    void showTabs()
    {
        // On a second call the new controller is built before the old one is destroyed.
        tabs = std::make_unique<MainTabBarController>();
        tabs->resize(420, 860);
        tabs->show();
        settle();
    }

    // The deferred reload of a screen that appeared, and the layouts after it.
    static void settle()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    HomeViewController* home() const
    {
        // Null if the home tab's root is of another type; grid() and the banner lookups use the
        // result unchecked.
        return qobject_cast<HomeViewController*>(
            tabs->tab(MainTabBarController::homeTab)->rootViewController());
    }
    HomeFeatureGrid* grid() const { return home()->featureGrid(); }

    QStringList bannerTitles() const
    {
        QStringList titles;
        for (HomeBannerPage* page : home()->carousel()->pages()) {
            titles << page->titleText();
        }
        return titles;
    }
    // The first page with this title wins; an empty result means either no such page or an empty
    // subtitle.
    QString bannerSubtitle(const QString& title) const
    {
        for (HomeBannerPage* page : home()->carousel()->pages()) {
            if (page->titleText() == title) {
                return page->subtitleText();
            }
        }
        return QString();
    }

    QStringList tileTitles() const
    {
        QStringList titles;
        for (HomeFeatureGridCell* cell : grid()->cells()) {
            titles << cell->titleText();
        }
        return titles;
    }
    HomeFeatureGridCell* tile(const QString& title) const
    {
        for (HomeFeatureGridCell* cell : grid()->cells()) {
            if (cell->titleText() == title) {
                return cell;
            }
        }
        return nullptr;
    }
    // Counts from 0 in the order of cells(), and is -1 when no tile has the title.
    int tileIndex(const QString& title) const { return static_cast<int>(tileTitles().indexOf(title)); }

    QAbstractButton* barButton(const QString& objectName) const
    {
        // Searches the selected tab's bar only, so select the tab first; null when nothing
        // matches.
        return tabs->tab(tabs->selectedIndex())->navigationBar()->findChild<QAbstractButton*>(objectName);
    }

    static void hideAllBut(const QStringList& keptIds)
    {
        for (const HomeFeature& feature : HomeFeatureStore::catalog()) {
            // Writes both ways: with a, b and c in the catalog and only b kept, b is shown even if
            // it was hidden before. An empty list hides all three.
            HomeFeatureStore::setVisible(feature.id, keptIds.contains(feature.id));
        }
        settle();
    }

    static QStringList storedIds(bool visible)
    {
        QStringList ids;
        for (const HomeFeaturePref& pref : HomeFeatureStore::prefs()) {
            if (pref.visible == visible) {
                ids << pref.id;
            }
        }
        return ids;
    }

    std::unique_ptr<MainTabBarController> tabs;
    WorkbenchStatusSources savedSources;
};
