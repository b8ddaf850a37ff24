#include "KivoraTest.h"
#include "UiTestHelpers.h"
#include "X11Client.h"
#include "ui_kit/SimpleAlert.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <xcb/xcb.h>

// The kit's alerts under a real window manager (Xvfb with openbox): they stay
// centred on the window they block whatever the teacher clicks, and come
// forward when that window is chosen. Skipped without a display.
namespace {

class AlertPlacementX11Test : public KivoraTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X display with a window manager";
        }
        KivoraTest::SetUp();
    }

    // Read from the X server, not from Qt's frame of the alert: Qt learns
    // that frame from the window manager, and on a busy machine may keep one
    // it read while the manager was still framing the alert.
    static bool centredOn(QWidget* alert, QWidget* window)
    {
        const X11Client display;
        const QRect shown = display.geometryOnScreen(xcb_window_t(alert->winId()));
        const QRect blocked = display.geometryOnScreen(xcb_window_t(window->winId()));
        return blocked.contains(shown) && qAbs(shown.center().x() - blocked.center().x()) <= 2 &&
               qAbs(shown.center().y() - blocked.center().y()) <= 2;
    }
};

TEST_F(AlertPlacementX11Test, APressOnTheAlertAndAClickBehindItLeaveItCentredAndInFront)
{
    // Given an alert over a window
    QWidget window;
    window.setGeometry(200, 150, 900, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPointer<QDialog> alert =
        SimpleAlert::present(&window, QStringLiteral("无法记分"), QStringLiteral("积分不足，不能再扣分。"));
    ASSERT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == alert.data(); }, 5000));
    ASSERT_TRUE(UiTest::waitUntil([&] { return centredOn(alert, &window); }, 3000));

    // When the teacher presses on the alert's body and the pointer then travels to the window behind
    X11Client pointer;
    auto* message = alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    const QPoint onBody = message->mapTo(alert, message->rect().center());
    pointer.pressButton(xcb_window_t(alert->winId()), alert->mapToGlobal(onBody), onBody);
    QTest::qWait(300);
    for (const QPoint& step : {QPoint(300, 700), QPoint(1300, 800), QPoint(250, 250)}) {
        pointer.movePointer(step);
        QTest::qWait(100);
    }

    // Then the alert has not moved with the pointer
    EXPECT_TRUE(centredOn(alert, &window)) << alert->frameGeometry().x() << "," << alert->frameGeometry().y();

    // When another program takes the focus and the teacher then chooses the blocked window
    pointer.showOtherWindow();
    ASSERT_TRUE(UiTest::waitUntil([&] { return pointer.otherHasFocus(); }, 5000));
    pointer.activate(xcb_window_t(window.winId()));

    // Then the alert, still centred on it, is in front and has the keyboard
    EXPECT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == alert.data(); }, 5000));
    EXPECT_TRUE(UiTest::waitUntil(
        [&] {
            const QList<xcb_window_t> order = pointer.stackingOrder();
            return order.indexOf(xcb_window_t(alert->window()->winId())) >
                   order.indexOf(xcb_window_t(window.winId()));
        },
        3000));
    EXPECT_TRUE(centredOn(alert, &window));
    alert->close();
}

} // namespace
