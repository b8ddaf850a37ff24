#include "shell/MacRootSplitController.h"

#include "platform/NotificationCenter.h"
#include "shell/FeatureRouter.h"
#include "shell/MacRootLayoutMetrics.h"
#include "shell/MacSidebarController.h"
#include "shell/MacSidebarList.h"
#include "shell/MacSidebarMenuController.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormFocus.h"
#include "ui_kit/NavigationController.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QVariant>

namespace {

const QString menuButtonName = QStringLiteral("compactMenuButton");

} // namespace

MacRootSplitController::MacRootSplitController(QWidget* parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("macRoot"));
    buildChrome();
    open(FeatureDestination::home(), true);
    updateCompact(width());
    NotificationCenter::shared().addObserver(StoreNotifications::macSelectFeature, this,
                                             [this](const QVariantMap& info) {
                                                 handleSelectFeature(info.value(StoreNotifications::selectFeatureObjectKey));
                                             });
    NotificationCenter::shared().addObserver(StoreNotifications::classDidChange, this,
                                             [this](const QVariantMap&) { handleClassChanged(); });
}

MacRootSplitController::~MacRootSplitController()
{
    // Cached roots off the stack have no parent: the cache owns them.
    for (const QPointer<ViewController>& root : std::as_const(rootCache_)) {
        delete root.data();
    }
}

void MacRootSplitController::buildChrome()
{
    sidebar_ = new MacSidebarController;
    QPointer<MacRootSplitController> self(this);
    sidebar_->onSelect = [self](const FeatureDestination& destination) {
        if (self) {
            self->openFromSidebar(destination);
        }
    };
    sidebarNav_ = new NavigationController(sidebar_);
    sidebarNav_->setNavigationBarHidden(true);
    detailNav_ = new NavigationController;
    detailNav_->setObjectName(QStringLiteral("detailNavigation"));
    // A click on an empty part of the pane gives it the keys (Escape, Alt+Left),
    // and the back keys from the sidebar go to it too.
    detailNav_->setTakesKeysFromClicks(true);
    detailNav_->setAnswersBackKeysOfWindow(true);

    sidebarContainer_ = new QWidget(this);
    sidebarContainer_->setObjectName(QStringLiteral("sidebarContainer"));
    AppTheme::followBackground(sidebarContainer_, AppTheme::Colors::sidebar());
    sidebarContainer_->setFixedWidth(MacRootLayoutMetrics::sidebarWidth);
    auto* containerLayout = new QHBoxLayout(sidebarContainer_);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->addWidget(sidebarNav_);

    auto* divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("sidebarDivider"));
    divider->setFixedWidth(1);
    AppTheme::follow(divider, [divider] {
        QColor color = AppTheme::Colors::separator().color();
        color.setAlphaF(0.6f);
        divider->setAutoFillBackground(true);
        QPalette palette = divider->palette();
        palette.setColor(QPalette::Window, color);
        divider->setPalette(palette);
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sidebarContainer_);
    layout->addWidget(divider);
    layout->addWidget(detailNav_, 1);
}

ViewController* MacRootSplitController::cachedRoot(const FeatureDestination& destination) const
{
    return rootCache_.value(destination).data();
}

void MacRootSplitController::open(const FeatureDestination& destination, bool resetStack)
{
    openThen(destination, resetStack, {});
}

void MacRootSplitController::openFromSidebar(const FeatureDestination& destination)
{
    // Enter on a row leaves the keys there, for the arrows to go on from; a
    // click sends them into the screen it opens, as a click on a tile does:
    // else they stay on the row they were on, and an Enter later (after an
    // alert's 知道了) would open that row and leave the screen she is on.
    if (sidebar_->list()->keysOn(destination)) {
        open(destination, true);
        return;
    }
    QPointer<MacRootSplitController> self(this);
    openThen(destination, true, [self] {
        if (self) {
            self->giveKeysToScreen();
        }
    });
}

void MacRootSplitController::openThen(const FeatureDestination& destination, bool resetStack,
                                      std::function<void()> opened)
{
    // Every screen above the feature's root goes, whether another feature
    // opens or this one returns to its root: an editor among them asks first.
    const bool staying = destination == current_ && !resetStack;
    QPointer<MacRootSplitController> self(this);
    detailNav_->canLeave(staying ? detailNav_->viewControllers().size() : 1,
                         [self, destination, resetStack, opened = std::move(opened)](bool mayLeave) {
                             if (self && mayLeave) {
                                 self->showDestination(destination, resetStack);
                                 if (opened) {
                                     opened();
                                 }
                             }
                         });
}

void MacRootSplitController::giveKeysToScreen()
{
    ViewController* top = detailNav_->topViewController();
    const QWidget* keys = window()->focusWidget();
    if (!top || (keys && detailNav_->isAncestorOf(keys))) {
        return;
    }
    // A screen shown before gets back the control it had; a new one its first stop.
    QWidget* had = top->focusWidget();
    if (had && had->isVisibleTo(top) && had->isEnabled()) {
        had->setFocus(Qt::OtherFocusReason);
    } else {
        FormFocus::focusFirstStop(top);
    }
}

void MacRootSplitController::showDestination(const FeatureDestination& destination, bool resetStack)
{
    ViewController* cached = cachedRoot(destination);
    if (destination == current_ && cached && detailNav_->rootViewController() == cached) {
        if (resetStack && detailNav_->viewControllers().size() > 1) {
            detailNav_->popToRoot();
        }
        sidebar_->select(destination);
        refreshMenuButton();
        return;
    }
    current_ = destination;
    sidebar_->select(destination);
    if (!cached) {
        cached = FeatureRouter::makeRoot(destination);
        cached->setKeptWhenRemoved(true);
        rootCache_.insert(destination, cached);
    }
    detailNav_->setNavigationBarHidden(false);
    detailNav_->setRoot(cached);
    refreshMenuButton();
}

void MacRootSplitController::refreshMenuButton()
{
    ViewController* top = detailNav_->topViewController();
    if (!top) {
        return;
    }
    QList<BarButtonItem> items = top->leftBarButtonItems();
    items.removeIf([](const BarButtonItem& item) { return item.objectName == menuButtonName; });
    if (isCompact_) {
        QPointer<MacRootSplitController> self(this);
        items.prepend(BarButtonItem::withSymbol(QStringLiteral("line.3.horizontal"), menuButtonName, [self] {
            if (self) {
                self->showCompactMenu();
            }
        }));
    }
    top->setLeftBarButtonItems(items);
}

void MacRootSplitController::keyPressEvent(QKeyEvent* event)
{
    // The back keys mean the feature pane wherever the focus is in the window.
    if (!detailNav_->handleBackKey(event)) {
        ViewController::keyPressEvent(event);
    }
}

void MacRootSplitController::resizeEvent(QResizeEvent* event)
{
    ViewController::resizeEvent(event);
    updateCompact(event->size().width());
}

void MacRootSplitController::updateCompact(double width)
{
    const bool compact = MacRootLayoutMetrics::isCompact(width);
    const int sidebarWidth = MacRootLayoutMetrics::sidebarWidthFor(compact);
    if (compact == isCompact_ && sidebarContainer_->maximumWidth() == sidebarWidth) {
        return;
    }
    isCompact_ = compact;
    sidebarContainer_->setFixedWidth(sidebarWidth);
    sidebarContainer_->setHidden(compact);
    refreshMenuButton();
}

void MacRootSplitController::showCompactMenu()
{
    QPointer<MacRootSplitController> self(this);
    auto* menu = new MacSidebarMenuController(sidebar_->sections(), current_, nullptr);
    QPointer<MacSidebarMenuController> guard(menu);
    menu->list()->onPick = [self, guard](const FeatureDestination& destination) {
        DesktopSheetPresenter::dismissSheet(guard.data(), [self, destination] {
            if (self) {
                self->open(destination, true);
            }
        });
    };
    DesktopSheetPresenter::presentScreen(this, menu, QSize(360, 560));
}

void MacRootSplitController::handleSelectFeature(const QVariant& object)
{
    if (object.typeId() == QMetaType::QString) {
        open(FeatureRouter::destination(object.toString()), true);
    }
}

void MacRootSplitController::handleClassChanged()
{
    const QList<QPointer<ViewController>> dropped = rootCache_.values();
    rootCache_.clear();
    sidebar_->reloadClass();
    // Whoever switched the class asked the editors before (canLeaveEverywhere).
    showDestination(FeatureDestination::home(), true);
    // The screen that changed the class may still be inside its own handler:
    // keep it under this window, so its later alerts show here, and delete it
    // once control is back in the event loop.
    for (const QPointer<ViewController>& root : dropped) {
        if (!root) {
            continue;
        }
        if (!root->parentWidget()) {
            root->setParent(this);
        }
        root->hide();
        root->deleteLater();
    }
}
