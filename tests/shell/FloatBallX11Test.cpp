#include "FloatBallTestHelpers.h"
#include "platform/UserDefaults.h"
#include "shell/FloatBallGeometry.h"
#include "shell/MacFloatingAvatarController.h"

#include <QScreen>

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

    static bool isActive(QWidget* window) { return QApplication::activeWindow() == window; }

    // Real clicks carry the X server's time, and the window manager refuses
    // activation requested with an older one as focus stealing. Synthetic
    // events carry none, so a property change makes the server send a time.
    static void refreshServerTime(QWidget* window)
    {
        window->setWindowTitle(window->windowTitle() + QLatin1Char(' '));
        QTest::qWait(200);
    }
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

} // namespace
