#pragma once

#include "shell/FeatureDestination.h"
#include "ui_kit/ViewController.h"

#include <QList>

class NavigationController;
class QButtonGroup;
class QStackedWidget;
class QToolButton;
class QVariant;

// The phone layout's root: four tabs, each a navigation stack, under a tab
// bar: "首页", "待办", "学生管理" and "我的". The bar shows only while the
// current tab is at its root; every screen pushed onto a tab hides it.
class MainTabBarController : public ViewController {
    Q_OBJECT
public:
    static constexpr int homeTab = 0;
    static constexpr int todoTab = 1;
    static constexpr int studentsTab = 2;
    static constexpr int mineTab = 3;

    explicit MainTabBarController(QWidget* parent = nullptr);

    // The tab bar controller that holds `widget`, or nullptr.
    static MainTabBarController* enclosing(const QWidget* widget);

    QList<NavigationController*> tabs() const { return tabs_; }
    NavigationController* tab(int index) const;
    int selectedIndex() const;
    void setSelectedIndex(int index);

    QWidget* tabBar() const { return tabBar_; }
    QToolButton* tabButton(int index) const;

    // A feature asked for by title (a clicked to-do reminder, a screen that
    // opens another feature): a tab's own destination selects that tab at
    // its root; a feature module is pushed onto the current tab.
    void open(const FeatureDestination& destination);

private:
    void setupTabs();
    NavigationController* buildTab(const QString& title, const QString& systemImage, ViewController* root);
    void updateTabBarVisibility();
    void handleSelectFeature(const QVariant& object);

    QStackedWidget* pages_ = nullptr;
    QWidget* tabBar_ = nullptr;
    QWidget* barLine_ = nullptr;
    QButtonGroup* buttons_ = nullptr;
    QList<NavigationController*> tabs_;
};
