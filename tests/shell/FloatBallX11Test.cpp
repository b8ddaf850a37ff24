#include "FloatBallTestHelpers.h"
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

xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// A connection of its own to the test's X display, as another program would have.
class X11Client {
public:
    X11Client()
        : connection_(xcb_connect(nullptr, nullptr))
        , root_(xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root)
    {
    }
    ~X11Client() { xcb_disconnect(connection_); }
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    // The managed windows from bottom to top, as the window manager stacks them.
    QList<xcb_window_t> stackingOrder() const
    {
        const xcb_atom_t property = atom(connection_, "_NET_CLIENT_LIST_STACKING");
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, property, XCB_ATOM_WINDOW, 0, 1024),
            nullptr);
        QList<xcb_window_t> windows;
        if (reply) {
            const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_window_t));
            for (int i = 0; i < count; ++i) {
                windows.append(ids[i]);
            }
        }
        std::free(reply);
        return windows;
    }

    // Maps a plain window of this other program, which the window manager
    // gives the focus, as a click into another program does.
    void showOtherWindow()
    {
        const xcb_window_t window = xcb_generate_id(connection_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 100, 100, 400, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(connection_, window);
        sync();
        other_ = window;
    }
    bool otherHasFocus() const
    {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        const bool focused = reply && reply->focus == other_;
        std::free(reply);
        return focused;
    }

    // Claims what a compositing manager owns while it runs.
    void claimCompositing()
    {
        selectionOwner_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, selectionOwner_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(connection_, selectionOwner_, atom(connection_, "_NET_WM_CM_S0"),
                                XCB_CURRENT_TIME);
        sync();
    }
    void releaseCompositing()
    {
        xcb_destroy_window(connection_, selectionOwner_);
        sync();
    }

private:
    void sync()
    {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_window_t selectionOwner_ = XCB_NONE;
    xcb_window_t other_ = XCB_NONE;
};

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
    QPointer<QMessageBox> box = SimpleAlert::confirmDestructive(
        &mainWindow, QStringLiteral("删除班级"),
        QStringLiteral("将删除「三年二班」及其全部数据，且无法恢复。"), [&] { ++confirmed; });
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
    FeatureWiring::ensureInstalled();
    const AppDelegate::Hooks savedHooks = AppDelegate::hooks();
    auto delegate = std::make_unique<AppDelegate>();
    delegate->didFinishLaunching({"kivora"});
    QMainWindow* window = delegate->window();
    ASSERT_TRUE(
        UiTest::waitUntil([] { return MacFloatingAvatarController::shared().usingDesktopPanel(); }, 5000));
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
    delegate.reset();
    AppDelegate::hooks() = savedHooks;
}
