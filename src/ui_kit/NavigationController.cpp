/*
 * Keeps a stack of screens under a navigation bar and shows the last one. Pushing, popping and
 * setting the root all build a new list and hand it to replaceStack, which swaps the pages, moves
 * the keyboard focus, makes the appear and disappear calls and releases removed screens. goBack
 * first asks the top screen whether it may leave, while pop removes without asking. The bar is
 * rebuilt from the top screen's items, and an application-wide event filter leads Alt+Left to a
 * stack that can go back.
 */
#include "ui_kit/NavigationController.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/ClearLayout.h"
#include "ui_kit/FormFocus.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/KeysSnapshot.h"
#include "ui_kit/NavigationTitleLabel.h"
#include "ui_kit/SymbolIcon.h"
#include "ui_kit/ViewController.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kBarHeight = 44;

// Qt can mark arrow keys with KeypadModifier, on a keypad or on macOS. Without dropping it,
// Alt+Left from there would not compare equal to plain Alt.
Qt::KeyboardModifiers plainModifiers(const QKeyEvent* event)
{
    return event->modifiers() & ~Qt::KeypadModifier;
}

// Alt+Left named outright: some desktops' key bindings leave "Back" empty.
// Backspace is never "back", though the Windows key scheme (which Qt falls
// back on without a desktop theme) lists it: it would leave a screen while
// the teacher corrects a typo.
bool isAltLeft(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Left && plainModifiers(event) == Qt::AltModifier) ||
           (event->key() != Qt::Key_Backspace && event->matches(QKeySequence::Back));
}

bool isBackKey(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Escape && !plainModifiers(event)) || isAltLeft(event);
}

// Prefers the innermost stack around the focus that can go back, so a nested stack showing its
// root lets the outer one answer. Failing that, takes a stack elsewhere in the window that has
// declared itself responsible for the window's back keys.
NavigationController* backTarget(QWidget* focused)
{
    for (QWidget* widget = focused; widget; widget = widget->parentWidget()) {
        if (auto* navigation = qobject_cast<NavigationController*>(widget);
            navigation && navigation->canGoBack()) {
            return navigation;
        }
    }
    for (auto* navigation : focused->window()->findChildren<NavigationController*>()) {
        if (navigation->answersBackKeysOfWindow() && navigation->canGoBack()) {
            return navigation;
        }
    }
    return nullptr;
}

// Alt+Left goes back before the focused control sees it: lists and text
// views would take it as a plain Left. Escape instead reaches a stack only
// when no control inside used it (NavigationController::keyPressEvent).
class AltLeftGoesBack : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter sees the same key press several times: at the native window, at
        // the focused widget and at its parents when ignored. Acting at the focused widget alone
        // keeps one press from going back twice.
        if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget()) {
            return QObject::eventFilter(watched, event);
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isAltLeft(key)) {
            return false;
        }
        NavigationController* target = backTarget(static_cast<QWidget*>(watched));
        // True consumes the key. Without a stack that can go back, the focused control receives it
        // as usual.
        return target && target->handleBackKey(key);
    }
};

void installAltLeftOnce()
{
    // One filter serves all stacks; a second one would be a second handler for the same key. It is
    // owned by the application object and ends with it.
    static bool installed = false;
    if (!installed && qApp) {
        installed = true;
        qApp->installEventFilter(new AltLeftGoesBack(qApp));
    }
}

} // namespace

NavigationController::NavigationController(ViewController* root, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationController"));
    installAltLeftOnce();
    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("navigationBar"));
    bar_->setFixedHeight(kBarHeight);

    leftLayout_ = new QHBoxLayout;
    rightLayout_ = new QHBoxLayout;
    // A long title (a class name) ends in "…" rather than pushing the buttons out.
    titleLabel_ = new NavigationTitleLabel(bar_);
    titleLabel_->setObjectName(QStringLiteral("navigationTitle"));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setFont(FormStyle::font(16, QFont::DemiBold));
    // Looks up the top screen at the time of the click, so the connection stays right however the
    // stack changes.
    connect(titleLabel_, &NavigationTitleLabel::clicked, this, [this] {
        if (ViewController* top = topViewController(); top && top->titleAction()) {
            top->titleAction()();
        }
    });

    auto* barLayout = new QHBoxLayout(bar_);
    barLayout->setContentsMargins(8, 0, 8, 1);
    // The shares 1 : 2 : 1 give both button groups equal room, which keeps the title near the
    // middle when one side is empty.
    barLayout->addLayout(leftLayout_, 1);
    barLayout->addWidget(titleLabel_, 2);
    barLayout->addLayout(rightLayout_, 1);
    rightLayout_->addStretch(1);

    auto* shadow = new QWidget(bar_);
    shadow->setObjectName(QStringLiteral("navigationBarShadow"));
    AppTheme::followBackground(shadow, AppTheme::Colors::separator());
    shadow->setFixedHeight(1);
    // Placed by hand at y = 43, in the one-pixel bottom margin the bar's layout leaves free. The
    // generous width saves following the bar's resizes; the bar clips the rest.
    shadow->setGeometry(0, kBarHeight - 1, 4096, 1);

    pages_ = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(pages_, 1);

    AppTheme::styleNavigationBar(bar_);
    AppTheme::follow(bar_, [this] { rebuildBar(); });
    auto* save = new QShortcut(QKeySequence::Save, this);
    // The save key works while the focus is in this stack or a widget inside it, and leaves other
    // parts of the window alone.
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, [this] { saveTop(); });
    if (root) {
        setRoot(root);
    }
}

NavigationController::~NavigationController()
{
    // Kept screens belong to their owner: take them out before the pages die.
    for (const QPointer<ViewController>& controller : std::as_const(stack_)) {
        if (controller && controller->keptWhenRemoved()) {
            controller->hide();
            controller->setParent(nullptr);
        }
    }
}

// Leaves out screens deleted elsewhere, whose QPointers have become null: a stored A, null, C
// gives A, C. Indexes used by pop and canLeave refer to this filtered list, not to stack_.
QList<ViewController*> NavigationController::viewControllers() const
{
    QList<ViewController*> result;
    for (const QPointer<ViewController>& controller : stack_) {
        if (controller) {
            result.append(controller.data());
        }
    }
    return result;
}

ViewController* NavigationController::topViewController() const
{
    const QList<ViewController*> controllers = viewControllers();
    return controllers.isEmpty() ? nullptr : controllers.last();
}

ViewController* NavigationController::rootViewController() const
{
    const QList<ViewController*> controllers = viewControllers();
    return controllers.isEmpty() ? nullptr : controllers.first();
}

bool NavigationController::saveTop()
{
    ViewController* top = topViewController();
    return top && top->triggerMainAction();
}

bool NavigationController::contains(const ViewController* controller) const
{
    for (const QPointer<ViewController>& entry : stack_) {
        if (entry && entry.data() == controller) {
            return true;
        }
    }
    return false;
}

void NavigationController::push(ViewController* controller)
{
    // A screen is one widget and can hold one place in the stack, so pushing it again does
    // nothing.
    if (!controller || contains(controller)) {
        return;
    }
    QList<ViewController*> next = viewControllers();
    next.append(controller);
    replaceStack(next);
}

void NavigationController::pop()
{
    const QList<ViewController*> controllers = viewControllers();
    if (controllers.size() > 1) {
        pop(controllers.last());
    }
}

void NavigationController::pop(ViewController* controller)
{
    const QList<ViewController*> controllers = viewControllers();
    const qsizetype index = controllers.indexOf(controller);
    // Index 0 is the root, which stays, and -1 is a screen not in the stack. Otherwise the screen
    // goes with all those above it: popping B from A, B, C leaves A.
    if (index <= 0) {
        return;
    }
    replaceStack(controllers.mid(0, index));
}

void NavigationController::popToRoot()
{
    const QList<ViewController*> controllers = viewControllers();
    if (controllers.size() > 1) {
        replaceStack(controllers.mid(0, 1));
    }
}

void NavigationController::goBack()
{
    ViewController* top = topViewController();
    if (!top || viewControllers().size() < 2) {
        return;
    }
    // The answer may come later, after a question to the user, when the stack or the screen may be
    // gone. The screen that was asked is popped by name, since another may be on top by then.
    QPointer<NavigationController> self(this);
    QPointer<ViewController> leaving(top);
    top->canLeave([self, leaving](bool mayLeave) {
        if (self && leaving && mayLeave) {
            self->pop(leaving);
        }
    });
}

void NavigationController::canLeave(qsizetype from, std::function<void(bool mayLeave)> answer)
{
    QList<QPointer<ViewController>> leaving;
    const QList<ViewController*> controllers = viewControllers();
    // Collects from the top down to `from`: with A, B, C and from = 1 the order is C, B. A
    // negative `from` means the whole stack.
    for (qsizetype i = controllers.size() - 1; i >= std::max<qsizetype>(from, 0); --i) {
        leaving.append(controllers.at(i));
    }
    askInTurn(leaving, std::move(answer));
}

QList<QPointer<ViewController>> NavigationController::screensEverywhere(const ViewController* asking)
{
    // A sheet's screens before those of the window under it: a signature pad
    // saved into its editor must come before that editor saves.
    QList<QWidget*> windows = QApplication::topLevelWidgets();
    // Counts all parent widgets above a window. A sheet is always deeper than the window holding
    // its parent, so sorting by falling depth puts the sheet first.
    auto depth = [](const QWidget* window) {
        int levels = 0;
        for (const QWidget* parent = window->parentWidget(); parent; parent = parent->parentWidget()) {
            ++levels;
        }
        return levels;
    };
    std::stable_sort(windows.begin(), windows.end(),
                     [&](const QWidget* a, const QWidget* b) { return depth(a) > depth(b); });
    QList<QPointer<ViewController>> screens;
    for (QWidget* window : std::as_const(windows)) {
        QList<NavigationController*> stacks = window->findChildren<NavigationController*>();
        // findChildren does not return the object it is called on, so a window that is itself a
        // stack is added here.
        if (auto* own = qobject_cast<NavigationController*>(window)) {
            stacks.prepend(own);
        }
        for (NavigationController* navigation : std::as_const(stacks)) {
            const QList<ViewController*> controllers = navigation->viewControllers();
            // Within a stack the top screen comes first, as it may save into the one below.
            for (auto it = controllers.crbegin(); it != controllers.crend(); ++it) {
                if (*it != asking) {
                    screens.append(*it);
                }
            }
        }
    }
    return screens;
}

void NavigationController::canLeaveEverywhere(std::function<void(bool mayLeave)> answer,
                                              const ViewController* asking)
{
    askInTurn(screensEverywhere(asking), std::move(answer));
}

bool NavigationController::hasUnsavedChangesAnywhere()
{
    const QList<QPointer<ViewController>> screens = screensEverywhere(nullptr);
    return std::any_of(screens.cbegin(), screens.cend(), [](const QPointer<ViewController>& screen) {
        return screen && screen->holdsUnsavedWork();
    });
}

void NavigationController::askInTurn(QList<QPointer<ViewController>> screens,
                                     std::function<void(bool mayLeave)> answer)
{
    // Checked anew on each round, because answering for one screen can save, change or delete
    // those still waiting. Screens without unsaved work are passed over without a question.
    while (!screens.isEmpty() && (!screens.first() || !screens.first()->holdsUnsavedWork())) {
        screens.removeFirst();
    }
    if (screens.isEmpty()) {
        answer(true);
        return;
    }
    const QPointer<ViewController> next = screens.takeFirst();
    // Continues with the rest when the screen agrees; the first refusal ends the round with false
    // and the remaining screens are not asked. With B and C unsaved, `answer` gets true after both
    // agree.
    next->canLeave([screens, answer](bool mayLeave) {
        if (mayLeave) {
            askInTurn(screens, answer);
        } else {
            answer(false);
        }
    });
}

void NavigationController::setRoot(ViewController* root)
{
    setViewControllers(root ? QList<ViewController*>{root} : QList<ViewController*>{});
}

void NavigationController::setViewControllers(const QList<ViewController*>& controllers)
{
    replaceStack(controllers);
}

bool NavigationController::showsBackButton() const
{
    const ViewController* top = topViewController();
    if (!top || viewControllers().size() < 2 || top->hidesBackButton()) {
        return false;
    }
    // A screen's own left items replace the back button unless the screen says they go beside it.
    return top->leftBarButtonItems().isEmpty() || top->leftItemsSupplementBackButton();
}

bool NavigationController::canGoBack() const
{
    // Ties the keys to the button: where no back button is on view, Escape and Alt+Left do not
    // leave the screen either.
    return showsBackButton() && !isNavigationBarHidden();
}

bool NavigationController::handleBackKey(QKeyEvent* event)
{
    if (!isBackKey(event) || !canGoBack()) {
        return false;
    }
    goBack();
    // Reports the key as used even though the screen may still refuse to be left.
    return true;
}

void NavigationController::keyPressEvent(QKeyEvent* event)
{
    if (!handleBackKey(event)) {
        QWidget::keyPressEvent(event);
    }
}

QWidget* NavigationController::titleView() const
{
    return titleLabel_;
}

bool NavigationController::isNavigationBarHidden() const
{
    // isHidden tells whether the bar itself was hidden; isVisible would also be false while the
    // window is not yet shown.
    return bar_->isHidden();
}

void NavigationController::setNavigationBarHidden(bool hidden)
{
    bar_->setHidden(hidden);
}

// Takes the stack from its present screens to `next`. The order matters: "will" calls come before
// any change, then the page switch, the bar, the old screen's "did" call, the release of removed
// screens, and last the new screen's "did" call and its focus.
void NavigationController::replaceStack(const QList<ViewController*>& next)
{
    const QList<ViewController*> previous = viewControllers();
    ViewController* oldTop = previous.isEmpty() ? nullptr : previous.last();
    ViewController* newTop = next.isEmpty() ? nullptr : next.last();
    // Appear and disappear calls are due when the stack is on view and its top changes. For a
    // hidden stack, showEvent makes them later; replacing lower screens makes none.
    const bool appearing = isVisible() && oldTop != newTop;
    bool keysLeftOldTop = false;

    if (appearing && oldTop) {
        oldTop->viewWillDisappear();
    }
    if (appearing && newTop) {
        newTop->viewWillAppear();
    }
    stack_.clear();
    for (ViewController* controller : next) {
        adopt(controller);
        stack_.append(controller);
    }
    if (newTop) {
        // Switching pages would hand keys that were on the old screen to the
        // new one's first stop, often the scrolling page around its fields; a
        // screen shown for the first time gets its first field (enterScreen),
        // one shown again the control it had, with its selection.
        QWidget* focused = QApplication::focusWidget();
        const bool keysInOldTop = appearing && oldTop && focused && oldTop->isAncestorOf(focused);
        // The focus is remembered if the old top stays in the stack and is merely covered. A
        // removed screen has nothing to return to.
        if (keysInOldTop && next.contains(oldTop)) {
            coveredKeys_.insert(oldTop, {KeysSnapshot::of(focused), KeysPlace::of(focused)});
        }
        // A screen that has had a focused control gets it back from the page switch. For one
        // without, the focus is cleared first so the switch has none to pass on.
        if (keysInOldTop && !newTop->focusWidget()) {
            focused->clearFocus();
            keysLeftOldTop = true;
        }
        pages_->setCurrentWidget(newTop);
    }
    // An emptied stack makes no page switch, so the old top has to be hidden here, before it is
    // told that it disappeared.
    if (oldTop && oldTop != newTop && !next.contains(oldTop)) {
        oldTop->hide();
    }
    rebuildBar();
    if (appearing && oldTop) {
        oldTop->viewDidDisappear();
    }
    for (ViewController* controller : previous) {
        // Released after viewDidDisappear, so a removed screen gets both calls while it is still
        // in place.
        if (!next.contains(controller)) {
            release(controller);
        }
    }
    if (appearing && newTop) {
        newTop->viewDidAppear();
        giveBackCoveredKeys(newTop);
        FormFocus::enterScreen(newTop, this);
        // If no control took the focus cleared above, the screen itself takes it. Otherwise key
        // presses would not travel up through this stack and Escape would not go back.
        if (keysLeftOldTop && !QApplication::focusWidget()) {
            newTop->setFocus(Qt::OtherFocusReason);
        }
    }
    Q_EMIT stackChanged();
}

void NavigationController::adopt(ViewController* controller)
{
    // A screen that stays across a change is already a page; connecting it again would rebuild the
    // bar twice for one change.
    if (pages_->indexOf(controller) >= 0) {
        return;
    }
    pages_->addWidget(controller);
    connect(controller, &ViewController::navigationItemChanged, this, [this, controller] {
        // Changes in covered screens can wait, as the bar is rebuilt from their items when they
        // come to the top.
        if (controller == topViewController()) {
            rebuildBar();
        }
    });
}

// The keys the screen had as the next one covered it, or what stands in that
// place now that it has made its rows again (the seat just given a student),
// unless the teacher has since put them outside this stack (the sidebar).
void NavigationController::giveBackCoveredKeys(ViewController* screen)
{
    // take also removes the entry, so a remembered focus is used at most once.
    const CoveredKeys kept = coveredKeys_.take(screen);
    const QWidget* focused = QApplication::focusWidget();
    // Acts when nothing has the focus, or when it is in this stack but outside the screen, such as
    // on a bar button. A control already focused inside the screen keeps it.
    if (kept.place.screen() && (!focused || (isAncestorOf(focused) && !screen->isAncestorOf(focused)))) {
        if (!kept.keys.giveBack()) {
            kept.place.takeKeys();
        }
    }
}

void NavigationController::release(ViewController* controller)
{
    coveredKeys_.remove(controller);
    disconnect(controller, &ViewController::navigationItemChanged, this, nullptr);
    // Taking a page out neither deletes it nor changes its parent, so the branch below must settle
    // who owns it.
    pages_->removeWidget(controller);
    controller->hide();
    if (controller->keptWhenRemoved()) {
        controller->setParent(nullptr);
    } else {
        // Deletion is deferred because a screen can be popped from its own code, which must finish
        // before the object goes.
        controller->deleteLater();
    }
}

void NavigationController::rebuildBar()
{
    clearLayout(leftLayout_);
    clearLayout(rightLayout_);
    QPalette titlePalette = titleLabel_->palette();
    titlePalette.setColor(QPalette::WindowText, AppTheme::Colors::title().color());
    titleLabel_->setPalette(titlePalette);

    ViewController* top = topViewController();
    titleLabel_->setText(top ? top->title() : QString());
    titleLabel_->setClickable(top && top->titleAction());
    // With no screen, stretches alone fill both sides so the empty title keeps its place.
    if (!top) {
        leftLayout_->addStretch(1);
        rightLayout_->addStretch(1);
        return;
    }
    if (showsBackButton()) {
        BarButtonItem back = BarButtonItem::withText(
            QStringLiteral("返回"), QStringLiteral("navigationBackButton"), [this] { goBack(); });
        back.symbol = QStringLiteral("chevron.left");
        leftLayout_->addWidget(makeBarButton(back));
    }
    fillItems(leftLayout_, top->leftBarButtonItems());
    leftLayout_->addStretch(1);
    // The stretch comes before the right items and after the left ones, which pushes both groups
    // to the outer edges.
    rightLayout_->addStretch(1);
    fillItems(rightLayout_, top->rightBarButtonItems());
}

void NavigationController::fillItems(QHBoxLayout* layout, const QList<BarButtonItem>& items)
{
    for (const BarButtonItem& item : items) {
        layout->addWidget(makeBarButton(item));
    }
}

QToolButton* NavigationController::makeBarButton(const BarButtonItem& item)
{
    auto* button = new QToolButton(bar_);
    button->setObjectName(item.objectName);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setEnabled(item.enabled);
    button->setText(item.text);
    // Read once per button, so a changed colour shows when rebuildBar makes the buttons anew.
    const QColor tint = AppTheme::Colors::primary().color();
    if (!item.symbol.isEmpty()) {
        button->setIcon(SymbolIcon::tinted(item.symbol, tint));
        button->setIconSize(QSize(18, 18));
        button->setToolButtonStyle(item.text.isEmpty() ? Qt::ToolButtonIconOnly
                                                       : Qt::ToolButtonTextBesideIcon);
    }
    button->setFont(FormStyle::font(14, item.style == BarButtonItem::Style::Done ? QFont::DemiBold : QFont::Medium));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, tint);
    button->setPalette(palette);
    // Copied because the item may be gone by the time of the click; the back item, for instance,
    // is a local variable in rebuildBar.
    const std::function<void()> action = item.action;
    connect(button, &QToolButton::clicked, this, [action] {
        if (action) {
            action();
        }
    });
    return button;
}

void NavigationController::mousePressEvent(QMouseEvent* event)
{
    // Presses no control took come here, also those on a row that takes the
    // keys with the press and answers on the release: the row keeps them.
    const QPoint at = event->position().toPoint();
    if (takesKeysFromClicks_ && !bar_->geometry().contains(at) && !takesClickFocus(childAt(at))) {
        setFocus(Qt::MouseFocusReason);
    }
    QWidget::mousePressEvent(event);
}

bool NavigationController::takesClickFocus(const QWidget* pressed) const
{
    // Looks from the pressed widget up to this stack, since a label in a row does not take the
    // focus itself but its row may. Disabled widgets do not count, and a press on no child gives
    // false.
    for (const QWidget* widget = pressed; widget && widget != this; widget = widget->parentWidget()) {
        if ((widget->focusPolicy() & Qt::ClickFocus) && widget->isEnabled()) {
            return true;
        }
    }
    return false;
}

void NavigationController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window coming back from the taskbar is no navigation.
    if (event->spontaneous()) {
        return;
    }
    if (ViewController* top = topViewController()) {
        // Makes up for the calls replaceStack leaves out while the stack is hidden, so a screen
        // set beforehand appears now.
        top->viewWillAppear();
        top->viewDidAppear();
    }
}

void NavigationController::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous()) {
        return;
    }
    if (ViewController* top = topViewController()) {
        // The counterpart of showEvent: the top screen gets both calls although it stays in the
        // stack. Minimising the window is spontaneous and does not come this far.
        top->viewWillDisappear();
        top->viewDidDisappear();
    }
}
