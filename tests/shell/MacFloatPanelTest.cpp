/*
 * Shows the floating ball through MacFloatPanel, finds its widget with findBall, drags or moves
 * it, and compares what happened with FloatBallGeometry and with the position kept in
 * UserDefaults. Qt measures y downwards from the top, while panel frames and the saved origin
 * count from the bottom left, so the helpers convert through toBottomLeft before comparing. The
 * last two tests turn to the program's other windows and check which of them hiding and revealing
 * touch.
 */
#include "FloatBallTestHelpers.h"
#include "platform/UserDefaults.h"
#include "shell/FloatBallGeometry.h"

#include <QScreen>

namespace {

QRectF primaryGeometry()
{
    return QRectF(QGuiApplication::primaryScreen()->geometry());
}

QRectF visibleArea()
{
    return FloatBallGeometry::toBottomLeft(QRectF(QGuiApplication::primaryScreen()->availableGeometry()),
                                           primaryGeometry());
}

QRectF bottomLeftFrame(const QWidget* widget)
{
    return FloatBallGeometry::toBottomLeft(QRectF(widget->geometry()), primaryGeometry());
}

QString savedPosition()
{
    return UserDefaults::standard().string(QLatin1String(MacFloatPanel::positionKey));
}

class MacFloatPanelTest : public FloatBallTest {};

TEST_F(MacFloatPanelTest, showsOneFloatingBallThatNeverTakesTheFocus)
{
    int firstClicks = 0;
    int secondClicks = 0;
    ASSERT_TRUE(MacFloatPanel::showWithClickHandler([&] { ++firstClicks; }));
    // The second call reuses the ball and replaces its handler, so the click below reaches only
    // secondClicks.
    ASSERT_TRUE(MacFloatPanel::showWithClickHandler([&] { ++secondClicks; }));

    QWidget* ball = findBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->isVisible());
    const Qt::WindowFlags flags = ball->windowFlags();
    EXPECT_EQ(ball->windowType(), Qt::Tool);
    EXPECT_TRUE(
        flags.testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(bottomLeftFrame(ball), FloatBallGeometry::panelFrame(visibleArea(), QString()));

    int balls = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        balls += widget->objectName() == QLatin1String("floatBall") ? 1 : 0;
    }
    EXPECT_EQ(balls, 1);

    // An empty offset presses and releases on the spot, which counts as a click.
    drag(ball, {});
    EXPECT_EQ(firstClicks, 0);
    EXPECT_EQ(secondClicks, 1);
}

TEST_F(MacFloatPanelTest, bringsASavedPositionOffTheScreenBackOntoIt)
{
    UserDefaults::standard().setValue(QLatin1String(MacFloatPanel::positionKey),
                                      QStringLiteral("5000.0,-300.0"));
    ASSERT_TRUE(MacFloatPanel::showWithClickHandler([] {}));

    const QRectF area = visibleArea();
    // With y counting upwards, top() is the lower edge of the area. The saved point lies too far
    // right and too low, so the 40-pixel ball ends 8 pixels from both edges: right - 40 - 8 and
    // top + 8.
    EXPECT_EQ(bottomLeftFrame(findBall()), QRectF(area.right() - 48, area.top() + 8, 40, 40));
}

TEST_F(MacFloatPanelTest, aReleaseWithinFivePixelsClicksAndEveryReleaseSavesThePosition)
{
    struct Case {
        QPoint offset;
        bool clicks;
    };
    // The limit is inclusive and follows the straight line: 3,4 is exactly 5 pixels long and still
    // clicks, though its two parts add up to 7.
    for (const Case& c : {Case{{5, 0}, true}, Case{{0, -5}, true}, Case{{3, 4}, true}, Case{{6, 0}, false},
                          Case{{0, 6}, false}, Case{{-80, -120}, false}}) {
        SCOPED_TRACE(QStringLiteral("offset %1,%2").arg(c.offset.x()).arg(c.offset.y()).toStdString());
        int clicks = 0;
        // Each pass needs its own handler, because the previous one refers to a counter that has
        // gone out of scope.
        ASSERT_TRUE(MacFloatPanel::showWithClickHandler([&] { ++clicks; }));
        QWidget* ball = findBall();
        const QPoint before = ball->pos();
        // With the key removed, a position found after the drag must have been written by this
        // release, also when it was a click.
        UserDefaults::standard().remove(QLatin1String(MacFloatPanel::positionKey));

        drag(ball, c.offset);

        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(ball->pos(), before + c.offset);
        EXPECT_EQ(savedPosition(), FloatBallGeometry::formatPanelOrigin(bottomLeftFrame(ball).topLeft()));
    }

    // A move the window manager makes is saved as well.
    QWidget* ball = findBall();
    ball->move(ball->pos() + QPoint(30, 40));
    QCoreApplication::processEvents();
    EXPECT_EQ(savedPosition(), FloatBallGeometry::formatPanelOrigin(bottomLeftFrame(ball).topLeft()));
}

TEST_F(MacFloatPanelTest, hidesAndRevealsOnlyTheProgramsLargeWindows)
{
    ASSERT_TRUE(MacFloatPanel::showWithClickHandler([] {}));
    QWidget large;
    // Size decides what counts as a host window: 200 by 200 is hidden, while 150 by 200 and the
    // ball stay.
    large.resize(200, 200);
    QWidget small;
    small.resize(150, 200);
    large.show();
    small.show();
    ASSERT_TRUE(MacFloatPanel::isHostVisible());

    MacFloatPanel::hideHostWindows();
    EXPECT_FALSE(large.isVisible());
    EXPECT_TRUE(small.isVisible());
    EXPECT_TRUE(findBall()->isVisible());
    EXPECT_FALSE(MacFloatPanel::isHostVisible());

    MacFloatPanel::revealHostWindows();
    EXPECT_TRUE(large.isVisible());
    EXPECT_TRUE(MacFloatPanel::isHostVisible());
}

TEST_F(MacFloatPanelTest, revealingWithoutAHideRestoresOpenWindowsButNotClosedOnes)
{
    ASSERT_TRUE(MacFloatPanel::showWithClickHandler([] {}));
    QWidget minimised;
    minimised.resize(300, 300);
    minimised.showMinimized();
    QWidget closed;
    closed.resize(300, 300);
    closed.show();
    closed.close();
    // Qt reports a minimised window as visible, but isHostVisible does not count it.
    EXPECT_FALSE(MacFloatPanel::isHostVisible());

    MacFloatPanel::revealHostWindows();
    EXPECT_TRUE(minimised.isVisible());
    EXPECT_FALSE(minimised.isMinimized());
    EXPECT_FALSE(closed.isVisible());
}

} // namespace
