/*
 * Checks the main window's place and its closing against a live window manager, where the frame is
 * larger than the window's own geometry and moves take effect with a delay. The placement tests
 * open plain widgets in turn and pass state between them only through MainWindowPlacement's save
 * and restore. The closing test starts a whole AppDelegate and uses the shared database, open or
 * closed, as the sign of whether the program has quit. Because the window manager answers in its
 * own time, state is waited for before it is used.
 */
#include "KivoraTest.h"
#include "ScreenTestHelpers.h"
#include "UiTestHelpers.h"
#include "X11Client.h"
#include "shell/AppDelegate.h"
#include "shell/MacRootSplitController.h"
#include "shell/MainWindowPlacement.h"
#include "storage/SQLiteDatabase.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SimpleAlert.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <memory>

// The main window's place under a real window manager (Xvfb with openbox),
// which adds the title bar; skipped where no X display is set.
namespace {

class MainWindowX11Test : public KivoraTest {
protected:
    // GTEST_SKIP() returns from here, so the base SetUp does not run, and GoogleTest leaves out
    // the test body.
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X display with a window manager";
        }
        KivoraTest::SetUp();
    }

    // Goes through the steps in the order configure, restore, show, so the window first appears at
    // its restored place. The caller owns the window, and it closes when the pointer goes out of
    // scope.
    static std::unique_ptr<QWidget> openWindow()
    {
        auto window = std::make_unique<QWidget>();
        AppLayout::configureWindow(window.get());
        MainWindowPlacement::restore(window.get());
        window->show();
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this
        // function has to return the window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The frame is known once the window manager has framed the window.
        EXPECT_TRUE(UiTest::waitUntil([&] { return window->frameGeometry() != window->geometry(); }));
        return window;
    }

    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(MainWindowX11Test, TheFirstStartShowsTheWholeWindowTitleBarIncludedCentred)
{
    auto window = openWindow();
    EXPECT_EQ(window->size(), MainWindowPlacement::firstStartSize(available().size()));
    EXPECT_TRUE(available().contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y();
    // One pixel is allowed for the rounding of centres in whole pixels. The vertical check allows
    // the height of the title bar: with one of 20 pixels, the centres may lie up to 20 apart.
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - available().center().x()), 1);
    EXPECT_LE(std::abs(window->frameGeometry().center().y() - available().center().y()),
              window->geometry().y() - window->frameGeometry().y());
}

TEST_F(MainWindowX11Test, LaterStartsBringBackSizePlaceAndMaximisedState)
{
    QRect left;
    {
        auto first = openWindow();
        first->resize(900, 600);
        first->move(60, 50);
        // move() places the frame, and the window manager carries it out later. Saving before it
        // has done so could store the old place.
        ASSERT_TRUE(UiTest::waitUntil([&] { return first->frameGeometry().topLeft() == QPoint(60, 50); }));
        // This is the geometry without the frame, so its top left lies below (60, 50) by the
        // height of the title bar.
        left = first->geometry();
        MainWindowPlacement::save(first.get());
    }
    {
        auto next = openWindow();
        EXPECT_TRUE(UiTest::waitUntil([&] { return next->geometry() == left; }))
            << next->geometry().x() << "," << next->geometry().y() << " " << next->width() << "x"
            << next->height();
        next->showMaximized();
        ASSERT_TRUE(UiTest::waitUntil([&] { return next->isMaximized(); }));
        // Saved while maximised, so the third window has to bring back both that state and the
        // normal size underneath it.
        MainWindowPlacement::save(next.get());
    }
    auto last = openWindow();
    EXPECT_TRUE(UiTest::waitUntil([&] { return last->isMaximized(); }));
    // Leaving the maximised state returns to the size it had before.
    last->showNormal();
    EXPECT_TRUE(UiTest::waitUntil([&] { return last->geometry().size() == left.size(); }));
}

// Without a float ball, closing the main window quits; a prompt open over
// it, which blocks it, does not swallow the close: the prompt's typed text is
// asked about as unsaved work, and "不保存" quits.
TEST_F(MainWindowX11Test, ClosingTheWindowOverAPromptQuitsAfterAskingAboutItsText)
{
    // Writing through hooks() changes the shared set, so a copy is taken for the last line to put
    // back. The inner block destroys the delegate before that happens.
    const AppDelegate::Hooks saved = AppDelegate::hooks();
    AppDelegate::hooks().attachFloatBall = {};
    AppDelegate::hooks().hasFloatBall = {};
    AppDelegate::hooks().publishWidgetSnapshot = {};
    {
        AppDelegate delegate;
        delegate.didFinishLaunching({"kivora"});
        QMainWindow* window = delegate.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QPointer<QDialog> prompt = SimpleAlert::promptText(
            delegate.rootController()->detailNav()->topViewController(), QStringLiteral("添加自定义科目"),
            QStringLiteral("适合校本课、选修课或学校自己的叫法。"),
            QStringLiteral("例如：口语 / 信息技术提高"), {});
        ASSERT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == prompt.data(); }, 5000));
        ASSERT_TRUE(ScreenTest::typeInto(prompt, QStringLiteral("textPromptField"), QStringLiteral("口语")));

        X11Client desktop;
        // The request names the main window's id, not the prompt's, though the prompt is the
        // active window.
        desktop.closeThroughWindowManager(xcb_window_t(window->winId()));
        // value(0) is the alert's title. If no texts came back, it yields an empty string, and the
        // comparison fails instead of reading past the end.
        EXPECT_EQ(ScreenTest::answerAlert(QStringLiteral("取消")).value(0), QStringLiteral("尚未保存"));
        EXPECT_TRUE(prompt && prompt->isVisible());
        EXPECT_TRUE(SQLiteDatabase::shared().isOpen());

        desktop.closeThroughWindowManager(xcb_window_t(window->winId()));
        EXPECT_EQ(ScreenTest::answerAlert(QStringLiteral("不保存")).value(0), QStringLiteral("尚未保存"));
        // The database closes as the program shuts down, possibly only after further events, hence
        // the wait.
        EXPECT_TRUE(UiTest::waitUntil([] { return !SQLiteDatabase::shared().isOpen(); }, 5000));
    }
    AppDelegate::hooks() = saved;
}

} // namespace
