#include "shell/MacFloatPanel.h"

#include "platform/UserDefaults.h"
#include "shell/FloatBallArtwork.h"
#include "shell/FloatBallGeometry.h"
#include "shell/MacFloatBallView.h"
#include "ui_kit/DesktopActivation.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Windows smaller than this are helpers (tips, small palettes), never hidden.
constexpr int minimumHostArea = 40000;

struct PanelState {
    QPointer<MacFloatBallView> ball;
    MacFloatPanel::ClickHandler clickHandler;
    MacFloatPanel::MenuHandler menuHandler;
    QList<QPointer<QWidget>> hiddenHosts;
    bool unavailable = false;
};

// Never destroyed, so no static destructor touches the ball after QApplication is gone.
PanelState& state()
{
    static auto* panelState = new PanelState;
    return *panelState;
}

bool canFloatWindows()
{
    return !state().unavailable && QGuiApplication::primaryScreen() != nullptr
           && !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRectF primaryGeometry()
{
    return QRectF(QGuiApplication::primaryScreen()->geometry());
}

QRectF ballFrameBottomLeft()
{
    return FloatBallGeometry::toBottomLeft(QRectF(state().ball->geometry()), primaryGeometry());
}

void saveFrame()
{
    if (state().ball && QGuiApplication::primaryScreen()) {
        UserDefaults::standard().setValue(
            QLatin1String(MacFloatPanel::positionKey),
            FloatBallGeometry::formatPanelOrigin(ballFrameBottomLeft().topLeft()));
    }
}

bool isFloatingHelper(const QWidget* widget)
{
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
        return true;
    default:
        return false;
    }
}

bool isOwnWindow(const QWidget* widget)
{
    return widget != state().ball && widget->isWindow() && widget->windowHandle() &&
           !isFloatingHelper(widget);
}

// The window a dialog or sheet was opened over, if any.
QWidget* ownerWindow(const QWidget* window)
{
    return window->parentWidget() ? window->parentWidget()->window() : nullptr;
}

bool isLargeWindow(const QWidget* widget)
{
    return widget->width() * widget->height() >= minimumHostArea;
}

// A large window of the program, or a dialog or sheet over one (whatever its
// size: a confirmation goes and comes back with the window it belongs to).
bool isHostCandidate(const QWidget* widget)
{
    if (!isOwnWindow(widget)) {
        return false;
    }
    if (isLargeWindow(widget)) {
        return true;
    }
    const QWidget* owner = ownerWindow(widget);
    return owner && isHostCandidate(owner);
}

int ownerDepth(const QWidget* window)
{
    int depth = 0;
    for (const QWidget* owner = ownerWindow(window); owner; owner = ownerWindow(owner)) {
        ++depth;
    }
    return depth;
}

// The program's own host windows that have been shown at least once, every
// window before the dialogs opened over it.
QList<QWidget*> hostWindows()
{
    QList<QWidget*> hosts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (isHostCandidate(widget)) {
            hosts.append(widget);
        }
    }
    std::stable_sort(hosts.begin(), hosts.end(),
                     [](const QWidget* a, const QWidget* b) { return ownerDepth(a) < ownerDepth(b); });
    return hosts;
}

bool isShowing(const QWidget* widget)
{
    return widget->isVisible() && !widget->isMinimized();
}

void bringBack(QWidget* window)
{
    DesktopActivation::showAsBeforeMinimised(window);
    window->raise();
}

// An open window-modal dialog is where the teacher works next: it must stay
// above the window it blocks, and it takes the keys.
void activateModalDialog(const QList<QWidget*>& shown)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && shown.contains(modal)) {
        modal->raise();
        modal->activateWindow();
    }
}

void handleRelease(bool isClick)
{
    saveFrame();
    if (isClick && state().clickHandler) {
        state().clickHandler();
    }
}

void createBall()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRectF area =
        FloatBallGeometry::toBottomLeft(QRectF(screen->availableGeometry()), primaryGeometry());
    const QRectF frame = FloatBallGeometry::panelFrame(
        area, UserDefaults::standard().string(QLatin1String(MacFloatPanel::positionKey)));

    const QPixmap icon = FloatBallArtwork::icon();
    if (icon.isNull()) {
        qInfo("Kivora float: app icon missing");
    }
    auto* ball = new MacFloatBallView(icon);
    const QRect placed = FloatBallGeometry::toTopLeft(frame, primaryGeometry()).toRect();
    ball->setGeometry(placed);
    state().ball = ball;
    ball->show();
    ball->raise();
    QObject::connect(ball, &MacFloatBallView::released, ball, &handleRelease);
    QObject::connect(ball, &MacFloatBallView::moved, ball, &saveFrame);
    QObject::connect(ball, &MacFloatBallView::contextMenuRequested, ball, [](const QPoint& globalPos) {
        if (state().menuHandler) {
            state().menuHandler(globalPos);
        }
    });
    qInfo().noquote() << QStringLiteral("Kivora float: ball window shown at %1,%2 on %3 (%4 edge)")
                             .arg(placed.x())
                             .arg(placed.y())
                             .arg(QGuiApplication::platformName(), ball->hasSmoothEdge()
                                                                       ? QStringLiteral("smooth")
                                                                       : QStringLiteral("masked"));
}

} // namespace

bool MacFloatPanel::showWithClickHandler(ClickHandler handler)
{
    state().clickHandler = std::move(handler);
    if (state().ball) {
        orderFront();
        return true;
    }
    if (!canFloatWindows()) {
        qInfo().noquote() << QStringLiteral("Kivora float: %1 cannot keep a ball window above other windows")
                                 .arg(QGuiApplication::platformName());
        return false;
    }
    createBall();
    return true;
}

void MacFloatPanel::setContextMenuHandler(MenuHandler handler)
{
    state().menuHandler = std::move(handler);
}

void MacFloatPanel::orderFront()
{
    if (MacFloatBallView* ball = state().ball) {
        ball->refreshEdge();
        ball->show();
        ball->raise();
    }
}

bool MacFloatPanel::isHostVisible()
{
    const QList<QWidget*> hosts = hostWindows();
    return std::any_of(hosts.cbegin(), hosts.cend(), isShowing);
}

void MacFloatPanel::hideHostWindows()
{
    // Only windows on screen are remembered, so a window the teacher closed
    // earlier does not come back with the others. Dialogs go first, so no
    // dialog stands alone on the desktop even for a moment.
    state().hiddenHosts.clear();
    QList<QWidget*> hosts = hostWindows();
    for (auto it = hosts.crbegin(); it != hosts.crend(); ++it) {
        if ((*it)->isVisible()) {
            state().hiddenHosts.prepend(*it);
            (*it)->hide();
        }
    }
    orderFront();
}

void MacFloatPanel::revealHostWindows()
{
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& host : std::as_const(state().hiddenHosts)) {
        if (host) {
            windows.append(host);
        }
    }
    if (windows.isEmpty()) {
        // Nothing hidden by the ball: bring back what is open, minimised included.
        for (QWidget* host : hostWindows()) {
            if (host->isVisible()) {
                windows.append(host);
            }
        }
    }
    for (QWidget* window : std::as_const(windows)) {
        bringBack(window);
    }
    activateModalDialog(windows);
    state().hiddenHosts.clear();
    orderFront();
}

void MacFloatPanel::resetForTesting()
{
    delete state().ball.data();
    state() = PanelState();
}

void MacFloatPanel::makeUnavailableForTesting()
{
    state().unavailable = true;
}
