#include "FloatBallTestHelpers.h"
#include "X11Client.h"
#include "platform/LocalNotificationCenter.h"
#include "platform/LocalNotificationRequest.h"
#include "platform/UserDefaults.h"
#include "shell/AppDelegate.h"
#include "shell/FeatureWiring.h"
#include "shell/FloatBallGeometry.h"
#include "shell/MacFloatBallView.h"
#include "shell/MacFloatingAvatarController.h"
#include "shell/MacRootSplitController.h"
#include "todos/TodoReminderService.h"
#include "ui_kit/SimpleAlert.h"

#include <QMainWindow>
#include <QScreen>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

// The float ball under a real X server and window manager (run under Xvfb with
// openbox); skipped where no display is set.
namespace {

class FloatBallX11Test : public FloatBallTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X display with a window manager";
        }
        FloatBallTest::SetUp();
    }
    void TearDown() override
    {
        if (delegate) {
            delegate.reset();
            AppDelegate::hooks() = savedHooks;
        }
        FloatBallTest::TearDown();
    }

    // The program started as the desktop starts it, its ball up; none when
    // the ball never came.
    QMainWindow* launchWithBall()
    {
        FeatureWiring::ensureInstalled();
        savedHooks = AppDelegate::hooks();
        delegate = std::make_unique<AppDelegate>();
        delegate->didFinishLaunching({"kivora"});
        const bool ball =
            UiTest::waitUntil([] { return MacFloatingAvatarController::shared().usingDesktopPanel(); }, 5000);
        return ball ? delegate->window() : nullptr;
    }

    static bool isActive(QWidget* window) { return QApplication::activeWindow() == window; }

    // Real clicks carry the X server's time, and the window manager refuses
    // activation requested with an older one as focus stealing. Synthetic
    // events carry none, so a property change makes the server send a time.
    static void refreshServerTime(QWidget* window)
    {
        window->setWindowTitle(window->windowTitle() + QLatin1Char(' '));
        QTest::qWait(200);
    }

    AppDelegate::Hooks savedHooks;
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(FloatBallX11Test, theBallSitsWhereItIsPutAndTogglesTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.resize(900, 600);
    mainWindow.show();
    mainWindow.activateWindow();
    ASSERT_TRUE(UiTest::waitUntil([&] { return isActive(&mainWindow); }, 5000));

    MacFloatingAvatarController controller;
    controller.attach(&mainWindow);
    ASSERT_TRUE(UiTest::waitUntil([&] { return controller.usingDesktopPanel(); }, 5000));
    QWidget* ball = findBall();
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ball));

    QScreen* screen = QGuiApplication::primaryScreen();
    const QRectF area =
        FloatBallGeometry::toBottomLeft(QRectF(screen->availableGeometry()), QRectF(screen->geometry()));
    const QRect expected = FloatBallGeometry::toTopLeft(FloatBallGeometry::panelFrame(area, QString()),
                                                        QRectF(screen->geometry()))
                               .toRect();
    EXPECT_TRUE(UiTest::waitUntil([&] { return ball->frameGeometry() == expected; }, 3000))
        << ball->frameGeometry().x() << "," << ball->frameGeometry().y();
    QTest::qWait(300);
    EXPECT_TRUE(isActive(&mainWindow));

    // A drag moves the window through the window manager and saves where it ended.
    drag(ball, {-100, -50});
    EXPECT_TRUE(UiTest::waitUntil(
        [&] { return ball->frameGeometry().topLeft() == expected.topLeft() + QPoint(-100, -50); }, 3000));
    const QRectF saved = FloatBallGeometry::toTopLeft(
        QRectF(*FloatBallGeometry::parsePanelOrigin(
                   UserDefaults::standard().string(QLatin1String(MacFloatPanel::positionKey))),
               QSizeF(40, 40)),
        QRectF(screen->geometry()));
    EXPECT_EQ(saved.toRect(), ball->frameGeometry());

    // A click hides the main window; the next shows it again and makes it active.
    drag(ball, {});
    EXPECT_TRUE(UiTest::waitUntil([&] { return !mainWindow.isVisible(); }));
    EXPECT_TRUE(ball->isVisible());
    refreshServerTime(ball);
    drag(ball, {});
    EXPECT_TRUE(UiTest::waitUntil([&] { return isActive(&mainWindow); }, 5000));
}

TEST_F(FloatBallX11Test, aWindowModalDialogLeavesAndReturnsWithItsWindowAboveItAndAnswerable)
{
    // Given the main window with the class deletion confirmation open over it
    QWidget mainWindow;
    mainWindow.resize(900, 600);
    mainWindow.show();
    mainWindow.activateWindow();
    ASSERT_TRUE(UiTest::waitUntil([&] { return isActive(&mainWindow); }, 5000));
    MacFloatingAvatarController controller;
    controller.attach(&mainWindow);
    ASSERT_TRUE(UiTest::waitUntil([&] { return controller.usingDesktopPanel(); }, 5000));
    QWidget* ball = findBall();
    int confirmed = 0;
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(SimpleAlert::confirmDestructive(
        &mainWindow, QStringLiteral("删除班级"),
        QStringLiteral("将删除「三年二班」及其全部数据，且无法恢复。"), [&] { ++confirmed; }));
    ASSERT_TRUE(UiTest::waitUntil([&] { return isActive(box); }, 5000));

    // When the teacher clicks the ball
    drag(ball, {});

    // Then the window leaves together with its dialog
    EXPECT_TRUE(UiTest::waitUntil([&] { return !mainWindow.isVisible() && !box->isVisible(); }));

    // When the ball is clicked again
    refreshServerTime(ball);
    drag(ball, {});

    // Then both return, the dialog active and stacked above its window
    ASSERT_TRUE(UiTest::waitUntil([&] { return mainWindow.isVisible() && box->isVisible(); }));
    EXPECT_TRUE(UiTest::waitUntil([&] { return isActive(box); }, 5000));
    EXPECT_EQ(QApplication::activeModalWidget(), box.data());
    X11Client client;
    EXPECT_TRUE(UiTest::waitUntil([&] {
        const QList<xcb_window_t> order = client.stackingOrder();
        return order.indexOf(xcb_window_t(box->winId())) > order.indexOf(xcb_window_t(mainWindow.winId()));
    }));

    // And the dialog still takes its answer
    ASSERT_TRUE(UiTest::clickMessageBoxButton(box, QStringLiteral("删除")));
    EXPECT_TRUE(UiTest::waitUntil([&] { return box.isNull(); }));
    EXPECT_EQ(confirmed, 1);
}

TEST_F(FloatBallX11Test, theBallHasASmoothEdgeOnlyWhileACompositorRuns)
{
    ASSERT_TRUE(MacFloatPanel::showWithClickHandler([] {}));
    auto* ball = qobject_cast<MacFloatBallView*>(findBall());
    ASSERT_NE(ball, nullptr);
    EXPECT_FALSE(ball->hasSmoothEdge());

    X11Client compositor;
    compositor.claimCompositing();
    MacFloatPanel::orderFront();
    EXPECT_TRUE(ball->hasSmoothEdge());

    compositor.releaseCompositing();
    MacFloatPanel::orderFront();
    EXPECT_FALSE(ball->hasSmoothEdge());
}

} // namespace

TEST_F(FloatBallX11Test, aClickedReminderBringsTheWindowTheBallHidAndOpensTheToDos)
{
    QMainWindow* window = launchWithBall();
    ASSERT_NE(window, nullptr);
    MacFloatingAvatarController::shared().toggleMain();
    ASSERT_TRUE(UiTest::waitUntil([&] { return !window->isVisible(); }));

    // Meanwhile the teacher works in another program; then clicks the reminder.
    X11Client other;
    other.showOtherWindow();
    ASSERT_TRUE(UiTest::waitUntil([&] { return other.otherHasFocus(); }, 5000));
    LocalNotificationResponse response;
    response.actionIdentifier = LocalNotificationCenter::defaultActionIdentifier;
    TodoReminderService::shared().handleResponse(response);

    EXPECT_TRUE(UiTest::waitUntil([&] { return window->isVisible() && isActive(window); }, 5000));
    EXPECT_TRUE(delegate->rootController()->current() == FeatureDestination::todo());
}

// Maximised, then minimised, while the teacher works in another program: a
// second start of Kivora brings the window forward maximised, as she left it.
TEST_F(FloatBallX11Test, aSecondStartBringsTheMinimisedWindowForwardMaximised)
{
    QMainWindow* window = launchWithBall();
    ASSERT_NE(window, nullptr);
    const int screenWidth = window->screen()->availableGeometry().width();
    const auto maximised = [&] {
        return window->isMaximized() && window->frameGeometry().width() >= screenWidth;
    };
    window->showMaximized();
    ASSERT_TRUE(UiTest::waitUntil(maximised, 5000));
    X11Client other;
    window->showMinimized();
    // Minimised as the window manager has it, still maximised behind the
    // icon; Qt may not yet have heard all of its answers.
    ASSERT_TRUE(UiTest::waitUntil(
        [&] {
            return other.hasStates(
                xcb_window_t(window->winId()),
                {"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"});
        },
        5000));
    other.showOtherWindow();
    ASSERT_TRUE(UiTest::waitUntil([&] { return other.otherHasFocus(); }, 5000));

    delegate->receiveArguments({});

    EXPECT_TRUE(UiTest::waitUntil([&] { return !window->isMinimized() && isActive(window); }, 5000));
    EXPECT_TRUE(UiTest::waitUntil(maximised, 5000)) << window->width() << "x" << window->height();

    // Shown, but behind the program she works in: it comes forward too.
    // The window manager keeps the focus where it just put it for a moment:
    // she clicks into the other program until it has it.
    ASSERT_TRUE(UiTest::waitUntil(
        [&] {
            other.focusOtherWindow();
            return other.otherHasFocus() && !isActive(window);
        },
        5000));
    delegate->receiveArguments({});
    EXPECT_TRUE(UiTest::waitUntil([&] { return isActive(window); }, 5000));
    EXPECT_TRUE(maximised());
}
