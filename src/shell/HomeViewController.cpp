/*
 * Shows the visible features as banners and as a tile grid, and turns clicks, long presses and
 * drags into navigation or store writes. An edit goes to HomeFeatureStore, and the change comes
 * back as a notification that leads through reloads_ to reloadNow, which reads the features again
 * and rebuilds both parts. isGridEditing_ decides what the grid, the empty label and the bar
 * button show, so a change of it has to be followed by rebuildFeatureGrid. Clicks arrive as
 * indexes into displayedFeatures_ and displayedBanners_, which therefore have to match what the
 * widgets were last given.
 */
#include "shell/HomeViewController.h"

#include "platform/NotificationCenter.h"
#include "shell/FeatureRouter.h"
#include "shell/HomeBannerCarousel.h"
#include "shell/HomeFeatureGrid.h"
#include "shell/HomeFeatureStore.h"
#include "shell/MainTabBarController.h"
#include "storage/ClassStore.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int emptyLabelPressMs = 500;
const QString notBuiltMessage = QStringLiteral("功能开发中，后续接入业务页");

// Falls back to the general title both when there is no current class to load and when loading
// throws, so a storage error does not keep the screen from opening.
QString currentClassTitle()
{
    try {
        const std::optional<SchoolClass> schoolClass =
            ClassStore::shared().load(ClassStore::shared().currentClassId());
        return schoolClass ? schoolClass->displayName() : QStringLiteral("首页");
    } catch (const std::exception&) {
        return QStringLiteral("首页");
    }
}

} // namespace

HomeViewController::HomeViewController(QWidget* parent)
    : ViewController(QStringLiteral("phoneHome"), QStringLiteral("首页"), parent)
{
    // "完成" of arranging the grid, while it shows.
    setMainBarItem(QStringLiteral("finishGridEditing"));
    buildUI();
    // Fills just the grid. The banners stay empty until the first reloadNow.
    displayedFeatures_ = HomeFeatureStore::visibleItems();
    rebuildFeatureGrid();
    // Comes last, so that a notification finds all widgets in place.
    registerObservers();
}

void HomeViewController::buildUI()
{
    const FormColumn column = FormColumn::fill(this, QStringLiteral("phoneHomeScroll"), AppLayout::kReadableMaxWidth,
                                               AppLayout::kReadableInset, 24);
    scrollView_ = column.scroll;
    contentStack_ = column.content;
    contentStack_->setObjectName(QStringLiteral("phoneHomeContent"));
    QVBoxLayout* stack = column.rows;

    carousel_ = new HomeBannerCarousel(contentStack_);
    connect(carousel_, &HomeBannerCarousel::bannerClicked, this, &HomeViewController::bannerTap);

    featureCollection_ = new HomeFeatureGrid(contentStack_);
    connect(featureCollection_, &HomeFeatureGrid::longPressed, this,
            &HomeViewController::handleFeatureLongPress);
    connect(featureCollection_, &HomeFeatureGrid::itemClicked, this, &HomeViewController::handleItemClicked);
    connect(featureCollection_, &HomeFeatureGrid::hideRequested, this, &HomeViewController::hideFeature);
    connect(featureCollection_, &HomeFeatureGrid::featureMoved, this, &HomeViewController::moveFeature);

    emptyFeaturesLabel_ = FormStyle::label(emptyHint, 15, QFont::Normal, AppTheme::Colors::subtitle(),
                                           QStringLiteral("emptyFeaturesLabel"), contentStack_);
    emptyFeaturesLabel_->setAlignment(Qt::AlignCenter);
    emptyFeaturesLabel_->setWordWrap(true);
    emptyFeaturesLabel_->hide();
    // A plain label reports no long press, so eventFilter watches its mouse events and works the
    // timer below.
    emptyFeaturesLabel_->installEventFilter(this);
    // A left press starts it and a release stops it, so it fires when the button has been held for
    // 500 ms.
    emptyLabelPress_ = new QTimer(this);
    emptyLabelPress_->setSingleShot(true);
    emptyLabelPress_->setInterval(emptyLabelPressMs);
    connect(emptyLabelPress_, &QTimer::timeout, this, [this] {
        if (!isGridEditing_) {
            enterGridEditing();
        }
    });

    stack->addWidget(carousel_);
    stack->addWidget(featureCollection_);
    stack->addWidget(emptyFeaturesLabel_);
    stack->addStretch(1);
}

void HomeViewController::registerObservers()
{
    NotificationCenter& center = NotificationCenter::shared();
    // A change of class renews the title alone. The notifications below lead to a full reload,
    // which also works out the banner subtitles again.
    center.addObserver(StoreNotifications::classDidChange, this,
                       [this](const QVariantMap&) { refreshTitle(); });
    for (const QString& name :
         {StoreNotifications::homeFeaturesDidChange, StoreNotifications::countdownDidChange,
          StoreNotifications::sceneryDidChange, StoreNotifications::homeworkDidChange,
          StoreNotifications::swapDidChange, StoreNotifications::dutyDidChange,
          StoreNotifications::workLogDidChange, StoreNotifications::pointDidChange}) {
        center.addObserver(name, this, [this](const QVariantMap&) { reloadHomeItems(); });
    }
}

void HomeViewController::viewWillAppear()
{
    QPointer<HomeViewController> self(this);
    // The store is read on a later turn of the event loop, once the call that makes the screen
    // appear has returned.
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->refreshTitle();
            self->reloadHomeItems();
        }
    });
}

void HomeViewController::viewDidAppear()
{
    // The carousel's timer runs between appearing and disappearing, so a hidden page does not keep
    // turning banners.
    carousel_->startTimer();
}

void HomeViewController::viewDidDisappear()
{
    carousel_->stopTimer();
}

void HomeViewController::refreshTitle()
{
    setTitle(currentClassTitle());
}

void HomeViewController::reloadHomeItems()
{
    reloads_.run([this] { reloadNow(); });
}

void HomeViewController::reloadNow()
{
    displayedFeatures_ = HomeFeatureStore::visibleItems();
    QStringList titles;
    for (const HomeFeature& feature : displayedFeatures_) {
        titles.append(feature.title);
    }
    // Banners are chosen by feature title, not by id, and the titles are passed in the grid's
    // order.
    displayedBanners_ = HomeBanners::displayed(titles);
    rebuildFeatureGrid();
    rebuildBanners();
}

void HomeViewController::rebuildFeatureGrid()
{
    const bool empty = displayedFeatures_.isEmpty();
    // The label replaces the grid when there is nothing to show, except in edit mode: there the
    // empty grid has to stay, because its add tile is how features come back.
    emptyFeaturesLabel_->setVisible(empty && !isGridEditing_);
    featureCollection_->setVisible(!empty || isGridEditing_);
    featureCollection_->setFeatures(displayedFeatures_, isGridEditing_);
    updateGridEditingUI();
}

void HomeViewController::rebuildBanners()
{
    // The subtitles go into a copy of the same order, so an index from the carousel also fits
    // displayedBanners_ in bannerTap.
    QList<HomeBannerItem> shown = displayedBanners_;
    for (HomeBannerItem& banner : shown) {
        banner.subtitle = HomeBanners::subtitle(banner);
    }
    carousel_->setBanners(shown);
}

// Runs with each rebuild of the grid, so outside edit mode it touches the bar only if there is a
// button to remove.
void HomeViewController::updateGridEditingUI()
{
    if (isGridEditing_) {
        setRightBarButtonItems({BarButtonItem::withText(
            QStringLiteral("完成"), QStringLiteral("finishGridEditing"), [this] { finishGridEditing(); },
            BarButtonItem::Style::Done)});
    } else if (!rightBarButtonItems().isEmpty()) {
        setRightBarButtonItems({});
    }
}

// Does not check the mode itself; the callers do so first.
void HomeViewController::enterGridEditing()
{
    isGridEditing_ = true;
    rebuildFeatureGrid();
}

void HomeViewController::finishGridEditing()
{
    if (!isGridEditing_) {
        return;
    }
    isGridEditing_ = false;
    rebuildFeatureGrid();
}

void HomeViewController::handleFeatureLongPress(int index)
{
    if (isGridEditing_) {
        return;
    }
    // A press on a tile starts edit mode, while a press beside the tiles does so only if no
    // feature is shown.
    const bool onFeature = index >= 0 && index < displayedFeatures_.size();
    if (onFeature || displayedFeatures_.isEmpty()) {
        enterGridEditing();
    }
}

void HomeViewController::handleItemClicked(int index)
{
    if (isGridEditing_) {
        // The add tile comes right after the features: with 5 of them, 0 to 4 are features and 5
        // is the add tile. In edit mode a click on a feature does not open it.
        if (index == displayedFeatures_.size()) {
            presentAddFeaturePicker();
        }
        return;
    }
    if (index >= 0 && index < displayedFeatures_.size()) {
        openFeature(displayedFeatures_[index].title);
    }
}

void HomeViewController::hideFeature(int index)
{
    if (index < 0 || index >= displayedFeatures_.size()) {
        return;
    }
    // Hiding the last tile also ends edit mode. The flag is cleared before the store is written,
    // so the reload that follows already shows the empty label and takes the button away.
    if (displayedFeatures_.size() <= 1) {
        isGridEditing_ = false;
    }
    // The store's change notification reloads the screen.
    HomeFeatureStore::setVisible(displayedFeatures_[index].id, false);
}

void HomeViewController::moveFeature(int from, int to)
{
    if (!isGridEditing_ || from < 0 || to < 0 || from >= displayedFeatures_.size() ||
        to >= displayedFeatures_.size() || from == to) {
        return;
    }
    // Moves the entry in the local list first, so the ids passed on are already in the new order.
    // They cover the visible features alone; applyVisibleOrder puts the hidden ones behind them.
    displayedFeatures_.move(from, to);
    QStringList ids;
    for (const HomeFeature& feature : displayedFeatures_) {
        ids.append(feature.id);
    }
    HomeFeatureStore::applyVisibleOrder(ids);
}

void HomeViewController::presentAddFeaturePicker()
{
    const QList<HomeFeature> hidden = HomeFeatureStore::hiddenItems();
    if (hidden.isEmpty()) {
        presentSimpleAlert(QStringLiteral("没有可添加的入口"), QStringLiteral("首页功能已全部显示。"));
        return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("addFeatureSheet"));
    // A disabled action serves as the menu's heading.
    menu->addAction(QStringLiteral("添加到首页"))->setEnabled(false);
    menu->addSeparator();
    for (const HomeFeature& feature : hidden) {
        // The id is copied into the action, because the loop variable is gone by the time the
        // teacher picks an entry. The feature returns to its place in the stored list: its old
        // one, or behind the visible ones if tiles were dragged since it was hidden.
        const QString id = feature.id;
        menu->addAction(feature.title, this, [id] { HomeFeatureStore::setVisible(id, true); });
    }
    menu->addSeparator();
    // Has no handler; choosing it just closes the menu.
    menu->addAction(QStringLiteral("取消"));
    const QRect grid = featureCollection_->rect();
    // Opens at the middle of the grid, 20 px above its bottom edge, or at its top if the grid is
    // lower than that.
    DesktopSheetPresenter::presentContextMenu(
        menu, featureCollection_->mapToGlobal(QPoint(grid.center().x(), qMax(0, grid.bottom() - 20))));
}

void HomeViewController::bannerTap(int index)
{
    if (index >= 0 && index < displayedBanners_.size()) {
        openFeature(displayedBanners_[index].featureTitle);
    }
}

// The title is the key for both the destination and the module screen, so a feature's catalogue
// title has to match the one the router knows.
void HomeViewController::openFeature(const QString& title)
{
    const FeatureDestination destination = FeatureRouter::destination(title);
    MainTabBarController* tabBar = MainTabBarController::enclosing(this);
    switch (destination.kind()) {
    case FeatureDestination::Kind::Module:
        // A module for which no screen is made gets the same message as an unknown title.
        if (ViewController* screen = FeatureRouter::makeModule(title)) {
            if (NavigationController* navigation = navigationController()) {
                navigation->push(screen);
            } else {
                // Without a navigation controller nothing takes over the new screen, so it is
                // deleted here.
                delete screen;
            }
            return;
        }
        presentSimpleAlert(title, notBuiltMessage);
        return;
    case FeatureDestination::Kind::Unknown:
        presentSimpleAlert(title, notBuiltMessage);
        return;
    case FeatureDestination::Kind::Todo:
        // Outside a tab bar there is no tab to switch to, and the click does nothing.
        if (tabBar) {
            tabBar->setSelectedIndex(MainTabBarController::todoTab);
        }
        return;
    case FeatureDestination::Kind::Students:
        if (tabBar) {
            tabBar->setSelectedIndex(MainTabBarController::studentsTab);
        }
        return;
    // These two destinations leave the screen as it is. The switch has no default, so a new Kind
    // does nothing until it gets a case.
    case FeatureDestination::Kind::Home:
    case FeatureDestination::Kind::Mine:
        return;
    }
}

bool HomeViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == emptyFeaturesLabel_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Other buttons do not start the timer. Their press goes on to the base class, and a
            // right click reaches edit mode through the context menu event.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                emptyLabelPress_->start();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            emptyLabelPress_->stop();
            return true;
        case QEvent::ContextMenu:
            // Enters edit mode at once, so a timer still running from a press is stopped first.
            emptyLabelPress_->stop();
            if (!isGridEditing_) {
                enterGridEditing();
            }
            return true;
        default:
            break;
        }
    }
    return ViewController::eventFilter(watched, event);
}
