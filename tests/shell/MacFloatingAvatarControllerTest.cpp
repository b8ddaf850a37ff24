/*
 * Drives the controller in its two forms: the ball on the desktop, and a button inside the main
 * window when the panel is unavailable. The fixture shows a 1200 by 800 window first, then a test
 * picks the form with attachDesktopBall or attachInWindowButton. Both helpers wait after attach,
 * because the ball or button is installed later. From there the tests click, drag and open the
 * menu, and check the windows, the saved origin and the database.
 */
#include "shell/MacFloatingAvatarController.h"

#include "FloatBallTestHelpers.h"
#include "ScreenTestHelpers.h"
#include "platform/UserDefaults.h"
#include "shell/AppDelegate.h"
#include "storage/SQLiteDatabase.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ViewController.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMouseEvent>

namespace {

class MacFloatingAvatarControllerTest : public FloatBallTest {
protected:
    void SetUp() override
    {
        FloatBallTest::SetUp();
        mainWindow.resize(1200, 800);
        mainWindow.show();
    }

    // Hands the ball over through the member instead of returning it, since the ASSERT macros work
    // only in functions that return void.
    void attachDesktopBall()
    {
        controller.attach(&mainWindow);
        ASSERT_TRUE(UiTest::waitUntil([&] { return controller.usingDesktopPanel(); }));
        ball = findBall();
        ASSERT_NE(ball, nullptr);
    }

    // The panel must be made unavailable before attach, or the desktop ball would be installed.
    // Returns whatever overlay the controller holds, so callers check it for null.
    QWidget* attachInWindowButton()
    {
        MacFloatPanel::makeUnavailableForTesting();
        controller.attach(&mainWindow);
        QTest::qWait(600); // both install attempts
        EXPECT_FALSE(controller.usingDesktopPanel());
        EXPECT_EQ(findBall(), nullptr);
        return controller.overlay();
    }

    void openContextMenu(QWidget* widget)
    {
        // The point 20,20 is the middle of the 40-pixel ball or button. The event carries it in
        // widget and in screen coordinates.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                widget->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(widget, &event);
    }

    // Declared before the controller, so it is destroyed after it and outlives the object attached
    // to it.
    QWidget mainWindow;
    MacFloatingAvatarController controller;
    QWidget* ball = nullptr;
};

TEST_F(MacFloatingAvatarControllerTest, aClickHidesTheWindowsAndTheNextBringsThemBack)
{
    QWidget other;
    other.resize(200, 200);
    other.show();
    attachDesktopBall();

    drag(ball, {});
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_FALSE(other.isVisible());
    EXPECT_TRUE(ball->isVisible());

    drag(ball, {});
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(other.isVisible());
    // Window activation comes from the window system some time after the click, so it is waited
    // for.
    EXPECT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == &mainWindow; }));

    // The second press of a quick double click arrives as a double click.
    const QPointF grip(20, 20);
    QMouseEvent secondPress(QEvent::MouseButtonDblClick, grip, ball->mapToGlobal(grip), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ball, &secondPress);
    // The press alone is not enough: the click counts once the button is released. The windows are
    // showing at this point, so a counted click hides them.
    QTest::mouseRelease(ball, Qt::LeftButton, {}, grip.toPoint());
    QCoreApplication::processEvents();
    EXPECT_FALSE(mainWindow.isVisible()) << "the second click of a double click counts";
}

TEST_F(MacFloatingAvatarControllerTest, theShellAttachesTheBallThroughItsHooks)
{
    const AppDelegate::Hooks& hooks = AppDelegate::hooks();
    ASSERT_TRUE(hooks.attachFloatBall && hooks.orderFloatBallFront && hooks.hasFloatBall);
    hooks.attachFloatBall(&mainWindow);
    EXPECT_TRUE(UiTest::waitUntil([&] { return hooks.hasFloatBall(); }));
    EXPECT_NE(findBall(), nullptr);
    // The hooks work on the shared controller, not on the fixture's own one.
    EXPECT_EQ(MacFloatingAvatarController::shared().mainWindow(), &mainWindow);
}

TEST_F(MacFloatingAvatarControllerTest, attachingAgainKeepsOneBallAndNoButton)
{
    attachDesktopBall();
    controller.attach(&mainWindow);
    // As long as the wait in attachInWindowButton, so a second ball or a fallback button would
    // have had time to appear.
    QTest::qWait(600);

    int balls = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        balls += widget->objectName() == QLatin1String("floatBall") ? 1 : 0;
    }
    EXPECT_EQ(balls, 1);
    EXPECT_EQ(controller.overlay(), nullptr);
    EXPECT_EQ(mainWindow.findChild<QWidget*>(QStringLiteral("floatOverlayButton")), nullptr);
}

TEST_F(MacFloatingAvatarControllerTest, aClosedMainWindowComesBackFromTheBallMenu)
{
    attachDesktopBall();
    // Attaching turns this off, because otherwise Qt would end the program when the main window
    // closes, and the ball's menu could not bring it back.
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    mainWindow.close();
    ASSERT_FALSE(mainWindow.isVisible());

    openContextMenu(ball);
    triggerMenuItem(QStringLiteral("floatShowMainAction"));
    EXPECT_TRUE(mainWindow.isVisible());

    // With nothing showing, a click brings the window back rather than hiding.
    mainWindow.close();
    drag(ball, {});
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(MacFloatingAvatarControllerTest, quittingFromTheBallWritesBackAndClosesTheDatabase)
{
    attachDesktopBall();
    SQLiteDatabase& database = SQLiteDatabase::shared();
    database.execute(QStringLiteral("CREATE TABLE notes (body TEXT)"));
    database.execute(QStringLiteral("INSERT INTO notes (body) VALUES (?)"),
                     {SQLiteValue::text(QStringLiteral("x"))});
    const QString wal = database.path() + QStringLiteral("-wal");
    // The row must still sit in the write-ahead log here, or the empty log after quitting would
    // prove nothing.
    ASSERT_GT(QFileInfo(wal).size(), 0);

    openContextMenu(ball);
    triggerMenuItem(QStringLiteral("floatQuitAction"));

    // Checked before the query below, which reads through the same object and so needs the
    // database open again. QFileInfo gives size 0 for a missing file too, so a deleted log passes
    // as well.
    EXPECT_FALSE(database.isOpen());
    EXPECT_EQ(QFileInfo(wal).size(), 0);
    EXPECT_EQ(database.query(QStringLiteral("SELECT body FROM notes"), {},
                             [](const SQLiteRow& row) { return row.text(0); }),
              QStringList{QStringLiteral("x")});
}

TEST_F(MacFloatingAvatarControllerTest, quittingFromTheBallAsksAnEditorWithUnsavedWorkFirst)
{
    // Given an editor holding what the teacher typed, in a window of its own
    class UnsavedEditor : public ViewController {
    public:
        bool saved = false;
        bool hasUnsavedChanges() const override { return !saved; }
        bool saveBeforeLeaving() override { return saved = true; }
    };
    auto* editor = new UnsavedEditor;
    NavigationController stack(editor);
    stack.show();
    attachDesktopBall();
    SQLiteDatabase::shared().execute(QStringLiteral("CREATE TABLE notes (body TEXT)"));

    // "取消" keeps the program running; "保存" saves, then it quits
    openContextMenu(ball);
    triggerMenuItem(QStringLiteral("floatQuitAction"));
    EXPECT_EQ(ScreenTest::answerAlert(QStringLiteral("取消")).value(0), QStringLiteral("尚未保存"));
    EXPECT_TRUE(SQLiteDatabase::shared().isOpen());
    openContextMenu(ball);
    triggerMenuItem(QStringLiteral("floatQuitAction"));
    EXPECT_EQ(ScreenTest::answerAlert(QStringLiteral("保存")).value(0), QStringLiteral("尚未保存"));
    EXPECT_TRUE(editor->saved);
    EXPECT_FALSE(SQLiteDatabase::shared().isOpen());
}

TEST_F(MacFloatingAvatarControllerTest, theInWindowButtonSitsRightOfCentreAndStaysInsideWhenDragged)
{
    QWidget* button = attachInWindowButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parentWidget(), &mainWindow);
    // The button is centred vertically, (800 - 40) / 2 = 380, and leaves 22 pixels to the right
    // edge: 1200 - 40 - 22 = 1138.
    EXPECT_EQ(button->geometry(), QRect(1138, 380, 40, 40));

    drag(button, {400, -20});
    // 1138 + 400 would leave the window, so x stops at 1200 - 40 - 12 = 1148, while y moves freely
    // from 380 to 360. The saved origin is this position in the window, counted from the top left.
    EXPECT_EQ(button->geometry(), QRect(1148, 360, 40, 40));
    EXPECT_EQ(UserDefaults::standard().string(QLatin1String(MacFloatingAvatarController::originKey)),
              QStringLiteral("1148.0,360.0"));

    drag(button, {0, -1000});
    // The same 12-pixel margin holds at the top.
    EXPECT_EQ(button->pos(), QPoint(1148, 12));

    // Installing again on the same window keeps the existing button.
    controller.installOverlay(&mainWindow);
    EXPECT_EQ(controller.overlay(), button);
}

TEST_F(MacFloatingAvatarControllerTest, aTapOnTheInWindowButtonNeverHidesTheWindowAndItsMenuMatchesTheBalls)
{
    QWidget* button = attachInWindowButton();
    ASSERT_NE(button, nullptr);

    drag(button, {5, 0});
    EXPECT_TRUE(mainWindow.isVisible());
    // A tap puts the button back where it was, unlike the desktop ball, which keeps the few pixels
    // it moved during a click.
    EXPECT_EQ(button->pos(), QPoint(1138, 380));
    EXPECT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == &mainWindow; }));

    // The button offers the same menu as the desktop ball.
    openContextMenu(button);
    QMenu* menu = nullptr;
    ASSERT_TRUE(UiTest::waitUntil([&] { return (menu = visibleMenu()) != nullptr; }));
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts.append(action->text());
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("显示主窗口"), QStringLiteral("退出")}));
}

} // namespace
