#include "shell/MainWindowPlacement.h"

#include "KivoraTest.h"
#include "UiTestHelpers.h"
#include "platform/UserDefaults.h"
#include "ui_kit/AppLayout.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <memory>

namespace {

class MainWindowPlacementTest : public KivoraTest {
protected:
    static std::unique_ptr<QWidget> makeWindow()
    {
        auto window = std::make_unique<QWidget>();
        AppLayout::configureWindow(window.get());
        MainWindowPlacement::restore(window.get());
        return window;
    }

    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(MainWindowPlacementTest, FirstStartSizeIsTheSmallerOfTheUsualSizeAndTheScreenLessMargins)
{
    struct Case {
        QSize available;
        QSize window;
    };
    for (const Case& c : {Case{{1920, 1080}, {1280, 800}}, Case{{1440, 900}, {1152, 720}},
                          Case{{1000, 700}, {800, 560}}, Case{{800, 520}, {800, 520}}}) {
        EXPECT_EQ(MainWindowPlacement::firstStartSize(c.available), c.window) << c.available.width();
    }
}

TEST_F(MainWindowPlacementTest, FirstStartIsCentredOnTheAvailableArea)
{
    auto window = makeWindow();
    EXPECT_EQ(window->size(), MainWindowPlacement::firstStartSize(available().size()));
    EXPECT_EQ(window->geometry().center().x(), available().center().x());
    EXPECT_TRUE(available().contains(window->frameGeometry().topLeft()));
}

TEST_F(MainWindowPlacementTest, LaterStartsBringBackWhereTheWindowWasLeft)
{
    // Given a window the teacher moved and made larger (the test screen is 800 px wide)
    {
        auto first = makeWindow();
        first->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
        first->setGeometry(0, 60, 800, 600);
        MainWindowPlacement::save(first.get());
    }
    // When the program starts again
    auto next = makeWindow();
    next->show();

    // Then the window is where it was left
    EXPECT_EQ(next->geometry(), QRect(0, 60, 800, 600));
}

TEST_F(MainWindowPlacementTest, AWindowLeftLargerThanTheScreenComesBackInsideIt)
{
    // Given a window left larger than this screen, as on another screen or at another scale
    {
        auto first = makeWindow();
        first->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
        first->setGeometry(402, 220, 1600, 1000);
        MainWindowPlacement::save(first.get());
    }
    // When the program starts again
    auto next = makeWindow();
    next->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(next.get()));
    QApplication::processEvents();

    // Then it lies in the available area, title bar and bottom edge included (this screen is
    // as wide as the window's minimum, so only the side borders may stand out)
    const QRect frame = next->frameGeometry();
    EXPECT_TRUE(available().contains(frame.topLeft())) << frame.x() << "," << frame.y();
    EXPECT_LE(frame.bottom(), available().bottom());
    EXPECT_LE(next->width(), available().width());
}

TEST_F(MainWindowPlacementTest, AWindowLeftOnAScreenThatIsGoneComesBackOntoOneThatExists)
{
    {
        auto first = makeWindow();
        first->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
        first->move(available().right() + 2000, available().bottom() + 1500);
        MainWindowPlacement::save(first.get());
    }
    auto next = makeWindow();
    next->show();
    EXPECT_TRUE(available().intersects(next->geometry()));
    EXPECT_TRUE(available().contains(next->geometry().topLeft()));
}

TEST_F(MainWindowPlacementTest, AnUnreadableSavedGeometryFallsBackToTheFirstStartPlace)
{
    UserDefaults::standard().setValue(QLatin1String(MainWindowPlacement::geometryKey),
                                      QStringLiteral("not a window"));
    auto window = makeWindow();
    EXPECT_EQ(window->size(), MainWindowPlacement::firstStartSize(available().size()));
}

} // namespace
