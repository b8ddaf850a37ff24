#include "KivoraTest.h"
#include "UiTestHelpers.h"
#include "X11Client.h"
#include "ui_kit/SimpleAlert.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <xcb/xcb.h>

// The kit's alerts answer the keyboard under a real window manager (Xvfb with
// openbox): the key goes to the window that holds the X input focus, as a
// teacher's key press does, not straight to a widget. Skipped without a display.
namespace {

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

    // The window shown and given the keyboard by the window manager.
    static bool showActive(QWidget& window)
    {
        window.resize(900, 600);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            return false;
        }
        window.activateWindow();
        return UiTest::waitUntil([&] { return QApplication::activeWindow() == &window; }, 5000);
    }
};

TEST_F(AlertKeysX11Test, EscapeClosesTheSingleButtonAlertAndEnterPressesTheDefault)
{
    QWidget window;
    ASSERT_TRUE(showActive(window));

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
        X11Client keyboard;
        keyboard.pressKey(c.key);
        EXPECT_TRUE(UiTest::waitUntil([&] { return alert.isNull(); }, 3000));
        EXPECT_EQ(answers, c.answers);
        // The window the alert covered takes the keyboard back.
        EXPECT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == &window; }, 5000));
    }
}

// A refusal shown over a prompt that saves before it closes: Enter in the
// prompt's field asks the save, Enter answers the refusal, and the window
// manager hands the keyboard back to the prompt with the keys in that field,
// its text kept, so that the next Enter asks the prompt's save again and
// reaches nothing under it.
TEST_F(AlertKeysX11Test, TheKeysGoBackToThePromptsFieldWhenARefusalOverItIsAnswered)
{
    QWidget window;
    ASSERT_TRUE(showActive(window));
    int saves = 0;
    QPointer<QDialog> prompt = SimpleAlert::promptTwoTextsUntilSaved(
        &window, QStringLiteral("刘洋 · 自定义分"), QString(), {QStringLiteral("原因")},
        {QStringLiteral("分值")}, [&saves](QWidget* over, const QString&, const QString&) {
            ++saves;
            SimpleAlert::present(over, QStringLiteral("分值无效"),
                                 QStringLiteral("请输入整数，如 2 或 -1。"));
            return false;
        });
    ASSERT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == prompt.data(); }, 5000));
    auto* value = prompt->findChild<QLineEdit*>(QStringLiteral("textPromptSecondField"));
    value->setFocus();
    value->setText(QStringLiteral("abc"));
    X11Client keyboard;

    keyboard.pressKey(kReturnKey);
    ASSERT_TRUE(
        UiTest::waitUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeWindow()); }, 5000));
    EXPECT_EQ(saves, 1);
    keyboard.pressKey(kReturnKey);

    ASSERT_TRUE(UiTest::waitUntil([&] { return QApplication::focusWidget() == value; }, 5000));
    EXPECT_EQ(value->text(), QStringLiteral("abc"));
    keyboard.pressKey(kReturnKey);
    EXPECT_TRUE(UiTest::waitUntil([&] { return saves == 2; }, 3000));

    ASSERT_TRUE(
        UiTest::waitUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeWindow()); }, 5000));
    keyboard.pressKey(kEscapeKey);
    ASSERT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == prompt.data(); }, 5000));
    keyboard.pressKey(kEscapeKey);
    EXPECT_TRUE(UiTest::waitUntil([&] { return prompt.isNull(); }, 3000));
    EXPECT_EQ(saves, 2);
}

} // namespace
