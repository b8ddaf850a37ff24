/*
 * Opens the kit's alerts, confirmations, choices and prompts over a test window, answers them by
 * mouse or keyboard, and checks what they show and which callbacks run. The dialogs do not block
 * the caller: each test opens one, waits for it, answers it and waits for it to go before it
 * counts the answers. Raw error texts are expected to come out as readable Chinese sentences,
 * whether passed straight to an alert or thrown inside runOrAlert. The later tests share one table
 * of dialog kinds, so look and default keys are checked on the same dialogs.
 */
#include "ui_kit/SimpleAlert.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "platform/KivoraError.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ModalFocus.h"
#include "ui_kit/StoreCall.h"
#include "ui_kit/ViewController.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

class SimpleAlertTest : public UiKitTest {};

TEST_F(SimpleAlertTest, RawDatabaseMessageIsShownInChineseAndCompletionRunsOnce)
{
    // Given a shown screen
    auto* screen = new ViewController(window());
    // The screen is a plain child of the test window with no layout shown here, so it is given the
    // window's size by hand.
    screen->resize(window()->size());
    showWindow();
    int completions = 0;

    // When it reports a raw foreign-key failure
    screen->presentSimpleAlert(QStringLiteral("无法删除"), QStringLiteral("FOREIGN KEY constraint failed"),
                               [&] { ++completions; });

    // Then the alert shows the Chinese text under the unchanged title, with one button
    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("无法删除"));
    EXPECT_EQ(box->informativeText(),
              QStringLiteral("相关数据仍被引用，无法完成操作。请先清空关联课程或记录后再试。"));
    ASSERT_EQ(box->buttons().size(), 1);
    // The completion belongs to the answer, not to the opening, so nothing may have run yet.
    EXPECT_EQ(completions, 0);

    // When the teacher clicks "知道了"
    ASSERT_TRUE(UiTest::clickMessageBoxButton(box, QStringLiteral("知道了")));
    QApplication::processEvents();

    // Then the alert is gone and the completion ran exactly once
    EXPECT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));
    // Handles events once more after the box has gone, so that a second, queued completion would
    // be counted too.
    QApplication::processEvents();
    EXPECT_EQ(completions, 1);
}

// The window manager may give the focus back to the window an alert blocks
// (one alert closing as the next opens); Enter still answers the alert.
TEST_F(SimpleAlertTest, TheKeysComeBackToAnOpenAlertWhenTheWindowItBlocksTakesTheFocus)
{
    ModalFocus::install();
    auto* screen = new ViewController(window());
    screen->resize(window()->size());
    showWindow();
    int completions = 0;
    screen->presentSimpleAlert(QStringLiteral("已保存"), QString(), [&] { ++completions; });
    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    // The box must hold the focus before the next step takes it away; otherwise its first
    // activation could pass for the focus coming back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));

    window()->activateWindow();
    UiTest::waitUntil([&] { return QGuiApplication::focusWindow() == box->windowHandle(); });
    // The key goes to whichever window has the focus, not to the box by name, so the test depends
    // on the focus really having returned.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);

    EXPECT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));
    EXPECT_EQ(completions, 1);
}

TEST_F(SimpleAlertTest, NoticesShowTheirOwnTextsAndRawErrorsAReadableOne)
{
    showWindow();
    // What is passed in, and the informative text expected in the box; an empty expectation also
    // means that no message label may be visible.
    struct Case {
        QString message;
        QString shown;
    };
    // A notice without a message is its title alone; only a raw error text
    // (English, the database's) becomes one of the readable sentences.
    for (const Case& c : {Case{QStringLiteral("请先创建班级"), QStringLiteral("请先创建班级")},
                          Case{QString(), QString()},
                          Case{QStringLiteral(" \n"), QString()},
                          Case{QStringLiteral("SQLite error 1"), QStringLiteral("操作失败，请稍后重试。")},
                          Case{QStringLiteral("database is locked"), QStringLiteral("数据正忙，请稍后再试。")}}) {
        SimpleAlert::present(window(), QStringLiteral("请至少选择一名学生"), c.message);
        QMessageBox* box = UiTest::waitForMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("请至少选择一名学生"));
        EXPECT_EQ(box->informativeText(), c.shown) << c.message.toStdString();
        // This is the name Qt itself gives the label for the informative text. The label may be
        // missing or merely hidden when there is no text, and the check below accepts both.
        auto* message = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        EXPECT_EQ(message != nullptr && message->isVisible(), !c.shown.isEmpty()) << c.message.toStdString();
        ASSERT_TRUE(UiTest::clickMessageBoxButton(box, QStringLiteral("知道了")));
        // The next round looks for a visible box again, so the old one has to be gone or its texts
        // would be compared with the wrong case.
        EXPECT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));
    }
}

TEST_F(SimpleAlertTest, AFailedStoreCallAlwaysSaysItFailed)
{
    showWindow();
    // A call that throws, and the message the alert should then show.
    struct Case {
        std::function<void()> call;
        QString shown;
    };
    // The three outcomes are a KivoraError whose own text is kept, one without text that falls
    // back to a general sentence, and a standard exception whose English text is replaced by a
    // readable one.
    const QList<Case> cases{
        {[] { throw KivoraError(QStringLiteral("请填写原因")); }, QStringLiteral("请填写原因")},
        {[] { throw KivoraError(QString()); }, QStringLiteral("操作失败，请稍后重试")},
        {[] { throw std::runtime_error("disk I/O error"); }, QStringLiteral("存储空间不足，请清理后重试。")},
    };
    for (const Case& c : cases) {
        // False tells the caller that the call failed. It comes back while the alert is still
        // open, which is why the box can be found and clicked afterwards.
        EXPECT_FALSE(runOrAlert(window(), QStringLiteral("无法保存"), c.call));
        QMessageBox* box = UiTest::waitForMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("无法保存"));
        EXPECT_EQ(box->informativeText(), c.shown);
        ASSERT_TRUE(UiTest::clickMessageBoxButton(box, QStringLiteral("知道了")));
        EXPECT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));
    }
}

TEST_F(SimpleAlertTest, DestructiveConfirmRunsOnlyOnConfirm)
{
    showWindow();
    int confirmed = 0;
    // Cancels in the first round and confirms in the second with one shared counter, so a total of
    // 1 means that cancelling ran nothing; 2 would mean that it did.
    for (const QString& answer : {QStringLiteral("取消"), QStringLiteral("删除")}) {
        SimpleAlert::confirmDestructive(window(), QStringLiteral("删除学生"), QStringLiteral("确定删除？"),
                                        [&] { ++confirmed; });
        QMessageBox* box = UiTest::waitForMessageBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(UiTest::clickMessageBoxButton(box, answer));
        EXPECT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));
    }
    EXPECT_EQ(confirmed, 1);
}

// Answers of equal weight (the sheets of a book) stand in the order given,
// "取消" after them, and each answers the alert.
TEST_F(SimpleAlertTest, ChoicesStandInTheirOrderAndEachAnswers)
{
    showWindow();
    using Action = SimpleAlert::AlertAction;
    QString chosen;
    const QStringList sheets{"期中", "期末", "月考"};
    QList<Action> actions;
    for (const QString& sheet : sheets) {
        // The name is captured by value because the loop variable is gone by the time a button is
        // clicked, while chosen is captured by reference so that the answer reaches the test.
        actions.append({sheet, Action::Style::Choice, [&chosen, sheet] { chosen = sheet; }});
    }
    // Has no handler, so this choice must work with an empty callback.
    actions.append({QStringLiteral("取消"), Action::Style::Cancel, {}});
    SimpleAlert::presentChoices(window(), QStringLiteral("选择工作表"), QStringLiteral("请选择。"), actions);
    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    // Neither this list nor its order says where the buttons stand, so they are sorted by their
    // place on the screen.
    QList<QAbstractButton*> buttons = box->buttons();
    // In a row, or one under the other where the row would not fit.
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        const QPoint first = a->mapToGlobal(QPoint());
        const QPoint second = b->mapToGlobal(QPoint());
        // Compares the height first and then the distance from the left. Buttons at (10, 50) and
        // (90, 50) are read from left to right, and one at (10, 80) comes after both.
        return std::pair(first.y(), first.x()) < std::pair(second.y(), second.x());
    });
    QStringList titles;
    for (QAbstractButton* button : buttons) {
        titles.append(button->text());
    }
    EXPECT_EQ(titles, sheets + QStringList{"取消"});
    // Picks the middle sheet, so an alert that always reported its first or last choice would
    // fail.
    ASSERT_TRUE(UiTest::clickMessageBoxButton(box, "期末"));
    EXPECT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));
    EXPECT_EQ(chosen, "期末");
}

TEST_F(SimpleAlertTest, TextPromptHandsOverTheTypedTextOnlyOnAccept)
{
    showWindow();
    // Shared by both rounds. Cancel comes first, so any text it handed over would stand as an
    // extra entry in the final comparison.
    QStringList accepted;
    for (const QString& button :
         {QStringLiteral("textPromptCancelButton"), QStringLiteral("textPromptAcceptButton")}) {
        // Given the prompt for a custom relation
        QPointer<QDialog> prompt =
            SimpleAlert::promptText(window(), QStringLiteral("添加自定义类型"),
                                    QStringLiteral("适合叔叔、姑姑、继父等家里自己的叫法。"),
                                    QStringLiteral("例如：叔叔 / 姑姑 / 继父"), [&](const QString& text) {
                                        // The callback may open another window, so the prompt must
                                        // already be hidden or deleted when it runs. The pointer
                                        // is captured by reference because it is only assigned
                                        // once promptText() returns.
                                        EXPECT_TRUE(prompt.isNull() || !prompt->isVisible());
                                        accepted.append(text);
                                    });
        auto* field = prompt->findChild<QLineEdit*>(QStringLiteral("textPromptField"));
        EXPECT_EQ(field->placeholderText(), QStringLiteral("例如：叔叔 / 姑姑 / 继父"));
        EXPECT_EQ(prompt->findChild<QPushButton*>(QStringLiteral("textPromptAcceptButton"))->text(),
                  QStringLiteral("添加"));

        // When the teacher types and answers
        QTest::keyClicks(field, QStringLiteral(" uncle"));
        QTest::mouseClick(prompt->findChild<QPushButton*>(button), Qt::LeftButton);
        // A QPointer turns null when its object is deleted, so this waits for the prompt to be
        // destroyed and not just hidden.
        EXPECT_TRUE(UiTest::waitUntil([&] { return prompt.isNull(); }));
    }
    // Then only the accepted answer arrives, untrimmed
    EXPECT_EQ(accepted, QStringList{QStringLiteral(" uncle")});
}

namespace {

// One kind of dialog: a name for failure messages, a function that opens it over a given window,
// and the texts its labels must show.
struct AlertKind {
    const char* name;
    std::function<QDialog*(QWidget*)> open;
    QString title;
    QString message;
};

// EnterTakesTheDefaultButtonAndEscapeCancels picks entries by position, so a new kind belongs at
// the end. The callbacks keep the answers pointer, which must therefore outlive every dialog
// opened from the list.
QList<AlertKind> alertKinds(int* answers)
{
    // Long on purpose for the height check in the look test, which fails when a wrapped title is
    // cut off.
    const QString longTitle = QStringLiteral("删除班级「二〇二六学年第一学期实验班」及其全部数据");
    return {
        {"alert",
         [answers](QWidget* presenter) {
             return SimpleAlert::present(presenter, QStringLiteral("无法保存"),
                                         QStringLiteral("请填写班级名称"), [answers] { ++*answers; });
         },
         QStringLiteral("无法保存"), QStringLiteral("请填写班级名称")},
        {"confirmation",
         [answers, longTitle](QWidget* presenter) {
             return SimpleAlert::confirmDestructive(presenter, longTitle,
                                                    QStringLiteral("将删除全部数据，且无法恢复。"),
                                                    [answers] { ++*answers; });
         },
         longTitle, QStringLiteral("将删除全部数据，且无法恢复。")},
        {"prompt",
         [answers](QWidget* presenter) {
             return SimpleAlert::promptText(
                 presenter, QStringLiteral("添加科目"), QStringLiteral("会出现在成绩表里。"),
                 QStringLiteral("例如：书法"), [answers](const QString&) { ++*answers; });
         },
         QStringLiteral("添加科目"), QStringLiteral("会出现在成绩表里。")},
        {"two-text prompt",
         [answers](QWidget* presenter) {
             return SimpleAlert::promptTwoTexts(
                 presenter, QStringLiteral("清空积分"), QStringLiteral("输入原因和备注。"),
                 {QStringLiteral("原因")}, {QStringLiteral("备注")},
                 [answers](const QString&, const QString&) { ++*answers; }, QStringLiteral("清空"),
                 SimpleAlert::PromptAcceptStyle::Destructive);
         },
         QStringLiteral("清空积分"), QStringLiteral("输入原因和备注。")},
        {"choices",
         [answers](QWidget* presenter) {
             using Action = SimpleAlert::AlertAction;
             // The handlers add different amounts, so the total tells which one ran: 1 for "保存",
             // 10 for "不保存" and 0 for "取消". The last argument marks "保存" as the preferred choice,
             // the one Enter takes.
             return SimpleAlert::presentChoices(
                 presenter, QStringLiteral("尚未保存"), QStringLiteral("离开会丢失这次填写的内容。"),
                 {Action{QStringLiteral("取消"), Action::Style::Cancel, {}},
                  Action{QStringLiteral("不保存"), Action::Style::Destructive, [answers] { *answers += 10; }},
                  Action{QStringLiteral("保存"), Action::Style::Default, [answers] { ++*answers; }, true}});
         },
         QStringLiteral("尚未保存"), QStringLiteral("离开会丢失这次填写的内容。")},
        {"confirmation that is not destructive",
         [answers](QWidget* presenter) {
             return SimpleAlert::confirm(presenter, QStringLiteral("确认导入"),
                                         QStringLiteral("读到 3 名学生。"), QStringLiteral("导入"),
                                         [answers] { ++*answers; });
         },
         QStringLiteral("确认导入"), QStringLiteral("读到 3 名学生。")},
    };
}

// Takes only visible labels whose whole text matches, so exactly one result means that the text is
// shown, and shown once.
QList<QLabel*> labelsShowing(QDialog* dialog, const QString& text)
{
    QList<QLabel*> found;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text) {
            found.append(label);
        }
    }
    return found;
}

} // namespace

TEST_F(SimpleAlertTest, AlertsConfirmationsAndPromptsShareTheKitsLook)
{
    showWindow();
    int answers = 0;
    for (const AlertKind& kind : alertKinds(&answers)) {
        SCOPED_TRACE(kind.name);
        QPointer<QDialog> dialog = kind.open(window());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

        // A window-modal card without the window manager's frame and buttons
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
        // The test is on both bits together, so either button hint alone is enough to fail it.
        EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_GE(dialog->width(), 300);

        // The title once, in bold, whole; the message wrapped at least 20 px from the edges
        const QList<QLabel*> titles = labelsShowing(dialog, kind.title);
        ASSERT_EQ(titles.size(), 1);
        EXPECT_GE(titles[0]->font().weight(), QFont::DemiBold);
        // Measures the height the title needs when wrapped to the label's width, and requires the
        // label to be at least that high.
        EXPECT_LE(titles[0]
                      ->fontMetrics()
                      .boundingRect(titles[0]->geometry(), Qt::TextWordWrap, kind.title)
                      .height(),
                  titles[0]->height());
        const QList<QLabel*> messages = labelsShowing(dialog, kind.message);
        ASSERT_EQ(messages.size(), 1);
        const QRect message = messages[0]->geometry();
        EXPECT_TRUE(messages[0]->wordWrap());
        EXPECT_GE(message.left(), 20);
        // QRect::right() is the last column inside the rectangle, hence the 1. In a dialog 300
        // wide, a label starting at 20 and 260 wide has right() 279, and 300 - 279 - 1 leaves a
        // margin of 20.
        EXPECT_GE(dialog->width() - message.right() - 1, 20);

        // The buttons at the bottom, "取消" on the left, the destructive one in the theme's red
        QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        // Sorted by horizontal position because the order of findChildren() says nothing about
        // where a button stands.
        std::sort(buttons.begin(), buttons.end(),
                  [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        for (QPushButton* button : buttons) {
            EXPECT_GT(button->mapTo(dialog, QPoint(0, 0)).y(), message.bottom());
        }
        // Only a pair has a fixed left-hand button to check; dialogs with another number of
        // buttons skip this.
        if (buttons.size() == 2) {
            EXPECT_EQ(buttons.first()->text(), QStringLiteral("取消"));
        }
        for (QPushButton* button : buttons) {
            if (button->property("alertRole").toString() == QLatin1String("destructive")) {
                // Samples near the top edge, halfway across, to read the background and not the
                // caption. The mask drops the alpha byte, so 0xFF112233 would be compared as
                // 0x112233.
                EXPECT_EQ(UiTest::pixelAt(button, QPoint(button->width() / 2, 4)),
                          AppTheme::Colors::danger().color().rgb() & 0xFFFFFF);
            }
        }
        EXPECT_EQ(UiTest::pixelAt(dialog, QPoint(dialog->width() / 2, 8)), 0xFFFFFFu);
        dialog->close();
        // close() must also delete the dialog, and the next kind opens only after that.
        EXPECT_TRUE(UiTest::waitUntil([&] { return dialog.isNull(); }));
    }
}

TEST_F(SimpleAlertTest, EnterTakesTheDefaultButtonAndEscapeCancels)
{
    showWindow();
    // kind is a position in alertKinds(): 0 alert, 1 destructive confirmation, 2 prompt, 4
    // choices, 5 plain confirmation. The two-text prompt at 3 is not part of this table. answers
    // is the total expected after the one key press.
    struct Case {
        int kind;
        Qt::Key key;
        int answers;
    };
    // Enter answers an alert, a prompt and the preferred choice; a destructive
    // confirmation's default is "取消". Escape closes "知道了" and cancels the rest.
    for (const Case& c : {Case{0, Qt::Key_Return, 1}, Case{1, Qt::Key_Return, 0}, Case{2, Qt::Key_Enter, 1},
                          Case{4, Qt::Key_Return, 1}, Case{5, Qt::Key_Enter, 1}, Case{0, Qt::Key_Escape, 1},
                          Case{1, Qt::Key_Escape, 0}, Case{2, Qt::Key_Escape, 0}, Case{4, Qt::Key_Escape, 0},
                          Case{5, Qt::Key_Escape, 0}}) {
        int answers = 0;
        // Copied by value because the list is a temporary that is gone after this line.
        const AlertKind kind = alertKinds(&answers).at(c.kind);
        SCOPED_TRACE(std::string(kind.name) + " key " + std::to_string(c.key));
        QPointer<QDialog> dialog = kind.open(window());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // Sends the key where the keyboard focus is, as a real key press would go, and falls back
        // to the dialog when no child has the focus.
        QWidget* focused = dialog->focusWidget() ? dialog->focusWidget() : dialog.data();
        QTest::keyClick(focused, c.key);
        EXPECT_TRUE(UiTest::waitUntil([&] { return dialog.isNull(); }));
        // Checked only after the dialog is deleted, so a late callback is not missed. For the
        // choices Enter must give 1; 10 would mean that the unsaved text was thrown away.
        EXPECT_EQ(answers, c.answers);
    }
}

TEST_F(SimpleAlertTest, TheLookFollowsDarkMode)
{
    showWindow();
    // The palette changes before the dialog is opened, so this covers a dialog built in dark mode,
    // not one that is open during the change.
    switchToDarkPalette();
    QPointer<QDialog> dialog = SimpleAlert::confirmDestructive(window(), QStringLiteral("删除学生"),
                                                               QStringLiteral("确定删除？"), [] {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(UiTest::pixelAt(dialog, QPoint(dialog->width() / 2, 8)), 0x1A1D24u);
    auto* destructive = dialog->findChild<QPushButton*>(QStringLiteral("confirmAlertDestructiveButton"));
    // The same sampling point as in the light test, now with the dark theme's red written out, so
    // a button that kept its light colour fails.
    EXPECT_EQ(UiTest::pixelAt(destructive, QPoint(destructive->width() / 2, 4)), 0xF87171u);
    dialog->close();
}
