#include "shell/MainWindowPlacement.h"

#include "KivoraTest.h"
#include "UiTestHelpers.h"
#include "platform/UserDefaults.h"
#include "ui_kit/AppLayout.h"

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
    // Given a window the teacher moved and made larger
    {
        auto first = makeWindow();
        first->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
        first->setGeometry(30, 40, 820, 540);
        MainWindowPlacement::save(first.get());
    }
    // When the program starts again
    auto next = makeWindow();
    next->show();

    // Then the window is where it was left
    EXPECT_EQ(next->geometry(), QRect(30, 40, 820, 540));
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
