#pragma once

#include "shell/HomeBanners.h"
#include "shell/HomeFeature.h"
#include "ui_kit/CoalescedReload.h"
#include "ui_kit/ViewController.h"

#include <QList>

class HomeBannerCarousel;
class HomeFeatureGrid;
class QLabel;
class QScrollArea;
class QTimer;

// The phone layout's home: the banner carousel of the visible features and
// the grid of them, which a long press turns into an edit mode where tiles
// are hidden, dragged into a new order and added back. Every change goes to
// HomeFeatureStore at once; the screen keeps no data of its own.
class HomeViewController : public ViewController {
    Q_OBJECT
public:
    static inline const QString emptyHint =
        QStringLiteral("首页入口已全部隐藏。长按可添加，或在「我的 → 首页功能」里打开。");

    explicit HomeViewController(QWidget* parent = nullptr);

    bool isGridEditing() const { return isGridEditing_; }
    const QList<HomeFeature>& displayedFeatures() const { return displayedFeatures_; }
    const QList<HomeBannerItem>& displayedBanners() const { return displayedBanners_; }
    HomeBannerCarousel* carousel() const { return carousel_; }
    HomeFeatureGrid* featureGrid() const { return featureCollection_; }

    void reloadHomeItems();
    void refreshTitle();
    // What a click on a banner or a tile opens, by its router title.
    void openFeature(const QString& title);

protected:
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUI();
    void registerObservers();
    void reloadNow();
    void rebuildFeatureGrid();
    void rebuildBanners();
    void updateGridEditingUI();
    void enterGridEditing();
    void finishGridEditing();
    void handleFeatureLongPress(int index);
    void handleItemClicked(int index);
    void hideFeature(int index);
    void moveFeature(int from, int to);
    void presentAddFeaturePicker();
    void bannerTap(int index);

    QScrollArea* scrollView_ = nullptr;
    QWidget* contentStack_ = nullptr;
    HomeBannerCarousel* carousel_ = nullptr;
    HomeFeatureGrid* featureCollection_ = nullptr;
    QLabel* emptyFeaturesLabel_ = nullptr;
    QTimer* emptyLabelPress_ = nullptr;
    bool isGridEditing_ = false;
    QList<HomeFeature> displayedFeatures_;
    QList<HomeBannerItem> displayedBanners_;
    CoalescedReload reloads_;
};
