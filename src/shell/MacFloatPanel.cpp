#include "shell/MacFloatPanel.h"

#include "platform/UserDefaults.h"
#include "shell/FloatBallArtwork.h"
#include "shell/FloatBallGeometry.h"
#include "shell/MacFloatBallView.h"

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

QString rectText(const QRectF& rect)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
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

bool isHostCandidate(const QWidget* widget)
{
    if (widget == state().ball || !widget->isWindow() || !widget->windowHandle()) {
        return false;
    }
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
        return false;
    default:
        return widget->width() * widget->height() >= minimumHostArea;
    }
}

// The program's own large windows that have been shown at least once.
QList<QWidget*> hostWindows()
{
    QList<QWidget*> hosts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (isHostCandidate(widget)) {
            hosts.append(widget);
        }
    }
    return hosts;
}

bool isShowing(const QWidget* widget)
{
    return widget->isVisible() && !widget->isMinimized();
}

void bringBack(QWidget* window)
{
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    window->raise();
    window->activateWindow();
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
    ball->setGeometry(FloatBallGeometry::toTopLeft(frame, primaryGeometry()).toRect());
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
    qInfo().noquote() << QStringLiteral("Kivora float: desktop panel shown frame=") + rectText(frame);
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
        qInfo("Kivora float: NSPanel init failed");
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
    // earlier does not come back with the others.
    state().hiddenHosts.clear();
    for (QWidget* host : hostWindows()) {
        if (host->isVisible()) {
            state().hiddenHosts.append(host);
            host->hide();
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
