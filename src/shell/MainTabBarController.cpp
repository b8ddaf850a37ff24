/*
 * Keeps three things in step: the stacked pages, the tab buttons and the list of navigation
 * stacks, all indexed by the order in which setupTabs() builds them. Button clicks, open() and the
 * constructor all change tabs through setSelectedIndex(), which also decides which stack answers
 * the back keys and whether the bar shows. Requests from elsewhere arrive as a notification, are
 * turned into a destination by the router and end in open(), which either returns to a tab's root
 * or pushes a screen onto the current tab.
 */
#include "shell/MainTabBarController.h"

#include "platform/NotificationCenter.h"
#include "shell/FeatureRouter.h"
#include "shell/HomeViewController.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

constexpr int tabBarHeight = 49;
constexpr int tabIconSize = 24;

} // namespace

MainTabBarController::MainTabBarController(QWidget* parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("mainTabBarController"));
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("tabPages"));
    tabBar_ = new QWidget(this);
    tabBar_->setObjectName(QStringLiteral("mainTabBar"));
    tabBar_->setFixedHeight(tabBarHeight);
    buttons_ = new QButtonGroup(this);
    buttons_->setExclusive(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pages_, 1);
    barLine_ = FormStyle::separatorLine(0, 0, this);
    layout->addWidget(barLine_);
    layout->addWidget(tabBar_);
    // This layout must exist before setupTabs() runs, because buildTab() adds its buttons through
    // tabBar_->layout().
    auto* barLayout = new QHBoxLayout(tabBar_);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);

    setupTabs();
    AppTheme::styleTabBar(tabBar_);
    // idClicked comes from a user's click and not from setChecked(), so the setChecked() in
    // setSelectedIndex() does not call back into it.
    connect(buttons_, &QButtonGroup::idClicked, this, &MainTabBarController::setSelectedIndex);
    // The stack already shows its first page, but this call is still needed to check the home
    // button, hand out the back keys and set the bar's visibility.
    setSelectedIndex(homeTab);

    NotificationCenter::shared().addObserver(
        StoreNotifications::macSelectFeature, this, [this](const QVariantMap& info) {
            handleSelectFeature(info.value(StoreNotifications::selectFeatureObjectKey));
        });
}

// The search begins at the parent, so a tab bar controller passed in does not find itself; a null
// widget gives nullptr.
MainTabBarController* MainTabBarController::enclosing(const QWidget* widget)
{
    for (QWidget* current = widget ? widget->parentWidget() : nullptr; current;
         current = current->parentWidget()) {
        if (auto* controller = qobject_cast<MainTabBarController*>(current)) {
            return controller;
        }
    }
    return nullptr;
}

void MainTabBarController::setupTabs()
{
    struct Row {
        QString title;
        QString symbol;
        ViewController* root;
    };
    const QList<Row> rows = {
        {QStringLiteral("首页"), QStringLiteral("house.fill"), new HomeViewController},
        {QStringLiteral("待办"), QStringLiteral("checkmark.circle.fill"),
         FeatureRouter::makeRoot(FeatureDestination::todo())},
        {QStringLiteral("学生管理"), QStringLiteral("person.3.fill"),
         FeatureRouter::makeRoot(FeatureDestination::students())},
        {QStringLiteral("我的"), QStringLiteral("person.crop.circle"),
         FeatureRouter::makeRoot(FeatureDestination::mine())},
    };
    for (const Row& row : rows) {
        tabs_.append(buildTab(row.title, row.symbol, row.root));
    }
}

NavigationController* MainTabBarController::buildTab(const QString& title, const QString& systemImage,
                                                     ViewController* root)
{
    auto* navigation = new NavigationController(root);
    navigation->setObjectName(QStringLiteral("tabNavigation"));
    pages_->addWidget(navigation);
    // Any tab's stack may report a change, even a hidden one; the slot looks only at the current
    // tab.
    connect(navigation, &NavigationController::stackChanged, this,
            &MainTabBarController::updateTabBarVisibility);

    // The caller appends the finished tab only after this method returns, so the count so far is
    // this tab's index: with two tabs built, the third gets 2 and its button the name "tab_2".
    const int index = static_cast<int>(tabs_.size());
    auto* button = new QToolButton(tabBar_);
    button->setObjectName(QStringLiteral("tab_%1").arg(index));
    button->setText(title);
    button->setProperty("symbol", systemImage);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(tabIconSize, tabIconSize));
    button->setFont(FormStyle::font(10, QFont::Medium));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    buttons_->addButton(button, index);
    tabBar_->layout()->addWidget(button);
    return navigation;
}

// Gives nullptr for an index out of range, which setSelectedIndex() relies on to ignore such a
// call.
NavigationController* MainTabBarController::tab(int index) const
{
    return index >= 0 && index < tabs_.size() ? tabs_[index] : nullptr;
}

int MainTabBarController::selectedIndex() const
{
    return pages_->currentIndex();
}

void MainTabBarController::setSelectedIndex(int index)
{
    NavigationController* navigation = tab(index);
    if (!navigation) {
        return;
    }
    pages_->setCurrentWidget(navigation);
    for (NavigationController* each : std::as_const(tabs_)) {
        // Only the visible stack may react to the window's back keys; otherwise a hidden tab could
        // go back unseen.
        each->setAnswersBackKeysOfWindow(each == navigation);
    }
    // After a click the button is already checked; a change made from code has to check it here,
    // and the exclusive group then unchecks the previous one.
    if (QAbstractButton* button = buttons_->button(index); button && !button->isChecked()) {
        button->setChecked(true);
    }
    // Comes last because it reads the current page: called before the switch, it would judge the
    // bar by the old tab's stack.
    updateTabBarVisibility();
}

QToolButton* MainTabBarController::tabButton(int index) const
{
    return qobject_cast<QToolButton*>(buttons_->button(index));
}

void MainTabBarController::updateTabBarVisibility()
{
    // Every screen pushed onto a tab covers the bar, whoever pushed it: the
    // tabs are only for moving between the tabs' roots.
    NavigationController* navigation = tab(selectedIndex());
    // A stack with just its root has size 1 and shows the bar; one pushed screen makes it 2 and
    // hides both the bar and its line.
    const bool shown = navigation && navigation->viewControllers().size() <= 1;
    tabBar_->setVisible(shown);
    barLine_->setVisible(shown);
}

void MainTabBarController::open(const FeatureDestination& destination)
{
    using Kind = FeatureDestination::Kind;
    const QList<std::pair<Kind, int>> tabKinds = {
        {Kind::Home, homeTab}, {Kind::Todo, todoTab}, {Kind::Students, studentsTab}, {Kind::Mine, mineTab}};
    for (const auto& [kind, index] : tabKinds) {
        if (destination.kind() == kind) {
            // The tab is switched before its screens are asked, so a question from an editor
            // appears on the visible tab. If the answer is no, the tab stays selected with its
            // screens as they were.
            setSelectedIndex(index);
            // The screens above the tab's root go: an editor among them asks first.
            QPointer<NavigationController> target(tab(index));
            // The answer may come later, when the stack could be gone, hence the guarded pointer
            // checked inside the callback.
            target->canLeave(1, [target](bool mayLeave) {
                if (target && mayLeave) {
                    target->popToRoot();
                }
            });
            return;
        }
    }
    // Any other destination goes on top of the tab in use. The constructor has selected a tab by
    // then, so the lookup finds a stack.
    tab(selectedIndex())->push(FeatureRouter::makeRoot(destination));
}

void MainTabBarController::handleSelectFeature(const QVariant& object)
{
    // A notification without the key yields an invalid QVariant, which is dropped here like any
    // value that is not a string.
    if (object.typeId() == QMetaType::QString) {
        open(FeatureRouter::destination(object.toString()));
    }
}
