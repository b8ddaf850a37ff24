#include "KivoraTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/SimpleAlert.h"

#include <QDialog>
#include <QPointer>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <xcb/xcb.h>

// The kit's alerts answer the keyboard under a real window manager (Xvfb with
// openbox): the key goes to the window that holds the X input focus, as a
// teacher's key press does, not straight to a widget. Skipped without a display.
namespace {

// Presses a key in whichever window the X server gives the keyboard to.
class XKeyboard {
public:
    XKeyboard()
        : connection_(xcb_connect(nullptr, nullptr))
        , root_(xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root)
    {
    }
    ~XKeyboard() { xcb_disconnect(connection_); }
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    xcb_window_t focusWindow() const
    {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        const xcb_window_t window = reply ? reply->focus : xcb_window_t(XCB_NONE);
        std::free(reply);
        return window;
    }

    void press(xcb_keysym_t keysym) const
    {
        const xcb_window_t window = focusWindow();
        xcb_key_press_event_t event;
        std::memset(&event, 0, sizeof event);
        event.detail = keycode(keysym);
        event.root = root_;
        event.event = window;
        event.same_screen = 1;
        event.response_type = XCB_KEY_PRESS;
        xcb_send_event(connection_, 1, window, XCB_EVENT_MASK_KEY_PRESS,
                       reinterpret_cast<const char*>(&event));
        event.response_type = XCB_KEY_RELEASE;
        xcb_send_event(connection_, 1, window, XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
    }

private:
    xcb_keycode_t keycode(xcb_keysym_t keysym) const
    {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, uint8_t(count)), nullptr);
        xcb_keycode_t found = 0;
        if (reply) {
            const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
            const int perKeycode = reply->keysyms_per_keycode;
            for (int index = 0; index < count * perKeycode && found == 0; ++index) {
                if (keysyms[index] == keysym) {
                    found = xcb_keycode_t(setup->min_keycode + index / perKeycode);
                }
            }
        }
        std::free(reply);
        return found;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
};

constexpr xcb_keysym_t kReturnKey = 0xff0d;
constexpr xcb_keysym_t kEscapeKey = 0xff1b;

class AlertKeysX11Test : public KivoraTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X display with a window manager";
        }
        KivoraTest::SetUp();
    }
};

TEST_F(AlertKeysX11Test, EscapeClosesTheSingleButtonAlertAndEnterPressesTheDefault)
{
    QWidget window;
    window.resize(900, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == &window; }, 5000));

    struct Case {
        const char* name;
        std::function<QDialog*(int* answers)> open;
        xcb_keysym_t key;
        int answers;
    };
    const auto knowIt = [&window](int* answers) {
        return SimpleAlert::present(&window, QStringLiteral("无法保存"), QStringLiteral("请填写标题"),
                                    [answers] { ++*answers; });
    };
    const auto importIt = [&window](int* answers) {
        return SimpleAlert::confirm(&window, QStringLiteral("确认导入"), QStringLiteral("读到 3 名学生。"),
                                    QStringLiteral("导入"), [answers] { ++*answers; });
    };
    const auto deleteIt = [&window](int* answers) {
        return SimpleAlert::confirmDestructive(&window, QStringLiteral("删除学生"),
                                               QStringLiteral("删除后无法恢复。"), [answers] { ++*answers; });
    };
    // "知道了" answers both keys; a confirmation goes ahead on Enter only, and
    // a destructive one on neither.
    for (const Case& c :
         {Case{"知道了 Escape", knowIt, kEscapeKey, 1}, Case{"知道了 Enter", knowIt, kReturnKey, 1},
          Case{"导入 Enter", importIt, kReturnKey, 1}, Case{"导入 Escape", importIt, kEscapeKey, 0},
          Case{"删除 Enter", deleteIt, kReturnKey, 0}, Case{"删除 Escape", deleteIt, kEscapeKey, 0}}) {
        SCOPED_TRACE(c.name);
        int answers = 0;
        QPointer<QDialog> alert = c.open(&answers);
        ASSERT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == alert.data(); }, 5000));
        XKeyboard keyboard;
        keyboard.press(c.key);
        EXPECT_TRUE(UiTest::waitUntil([&] { return alert.isNull(); }, 3000));
        EXPECT_EQ(answers, c.answers);
        // The window the alert covered takes the keyboard back.
        EXPECT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == &window; }, 5000));
    }
}

} // namespace
