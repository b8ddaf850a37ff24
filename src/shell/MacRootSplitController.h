#pragma once

#include "shell/FeatureDestination.h"
#include "ui_kit/ViewController.h"

#include <QHash>
#include <QPointer>
#include <functional>

class MacSidebarController;
class NavigationController;
class QVariant;

// The main window's two panes: the sidebar on the left and, on the right, the
// navigation stack of the chosen feature. Keeps every feature root it made for
// the current class, so a feature is found again as it was left.
class MacRootSplitController : public ViewController {
    Q_OBJECT
public:
    explicit MacRootSplitController(QWidget* parent = nullptr);
    ~MacRootSplitController() override;

    // Shows the destination's root as the only screen of the detail stack; the
    // feature already shown pops back to its root instead.
    void open(const FeatureDestination& destination, bool resetStack = true);
    void showCompactMenu();

    const FeatureDestination& current() const { return current_; }
    bool isCompact() const { return isCompact_; }
    MacSidebarController* sidebar() const { return sidebar_; }
    NavigationController* detailNav() const { return detailNav_; }
    QWidget* sidebarContainer() const { return sidebarContainer_; }
    ViewController* cachedRoot(const FeatureDestination& destination) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildChrome();
    void refreshMenuButton();
    void updateCompact(double width);
    void handleSelectFeature(const QVariant& object);
    void handleClassChanged();
    // A row of the sidebar chosen by a click, or by Enter or Space on it.
    void openFromSidebar(const FeatureDestination& destination);
    // open(), then `opened` once the destination shows.
    void openThen(const FeatureDestination& destination, bool resetStack, std::function<void()> opened);
    // open() once every leaving screen agreed.
    void showDestination(const FeatureDestination& destination, bool resetStack);
    // The keys, when outside the feature pane, to the screen on its top.
    void giveKeysToScreen();

    MacSidebarController* sidebar_ = nullptr;
    NavigationController* sidebarNav_ = nullptr;
    NavigationController* detailNav_ = nullptr;
    QWidget* sidebarContainer_ = nullptr;
    FeatureDestination current_ = FeatureDestination::home();
    bool isCompact_ = false;
    QHash<FeatureDestination, QPointer<ViewController>> rootCache_;
};
