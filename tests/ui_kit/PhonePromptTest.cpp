/*
 * Drives PhonePrompt::present against shell scripts in a temporary directory put first on PATH,
 * and checks the message boxes, the clipboard and the link passed on. A test that needs a desktop
 * writes the xdg-mime script, which also switches PATH, and one that dials writes the xdg-open
 * script too, before the prompt is presented. Scripts and test talk through files in that
 * directory: the link, a marker that lets a slow opener go on, and one that says it has stopped
 * waiting. PATH belongs to the whole process, so the fixture saves and restores it and calls
 * forgetTelHandler on both sides of each test.
 */
#include "ui_kit/PhonePrompt.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"

#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {

// Sorted, so that the tests do not depend on where the platform's style places each button. The
// order is by character code, which expected lists must follow: 取消 (U+53D6), 复制号码 (U+590D), 拨打
// (U+62E8).
QStringList buttonTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* button : box->buttons()) {
        texts.append(button->text());
    }
    texts.sort();
    return texts;
}

} // namespace

// Each test answers the desktop's question with a stand-in xdg-mime on PATH,
// beside a stand-in xdg-open that notes the link it is handed and answers as
// told (0: the program took it; 3: none could open it).
class PhonePromptTest : public UiKitTest {
protected:
    void SetUp() override
    {
        UiKitTest::SetUp();
        savedPath_ = qgetenv("PATH");
        PhonePrompt::forgetTelHandler();
    }

    void TearDown() override
    {
        qputenv("PATH", savedPath_);
        PhonePrompt::forgetTelHandler();
        UiKitTest::TearDown();
    }

    // `handler` lands inside printf's format string in single quotes, so callers pass a line break
    // as a backslash and an n, and it must hold no quote or percent sign. An empty one prints
    // nothing while the script still exits with 0, as on a desktop that knows no program for tel:
    // links.
    void desktopAnswers(const QByteArray& handler)
    {
        const QString script = tools_.path() + QStringLiteral("/xdg-mime");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Only the third argument is looked at, as in `xdg-mime query default
        // x-scheme-handler/tel`; any other question gets empty output.
        file.write("#!/bin/sh\n[ \"$3\" = x-scheme-handler/tel ] && printf '" + handler + "'\nexit 0\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", tools_.path().toUtf8() + ":/usr/bin:/bin");
    }

    // `whenReleased`: only once release() is called, as a desktop slow to
    // find the program answers, noting when it does.
    void openerAnswers(int exitCode, bool whenReleased = false)
    {
        QFile file(tools_.path() + QStringLiteral("/xdg-open"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // At most 500 turns of 0.02 s, about 10 s, so the script ends even if release() is never
        // called. `answered` is touched after the wait, just before the exit.
        const QByteArray wait = "for i in $(seq 500); do [ -e '" + marker("released") +
                                "' ] && break; sleep 0.02; done\ntouch '" + marker("answered") + "'\n";
        // The link is written without a line break, so a test can compare the whole file with it.
        // It is written before the wait, which lets a test see that the opener has started while
        // its answer is still held back.
        file.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + opened().toUtf8() + "'\n" +
                   (whenReleased ? wait : QByteArray()) + "exit " + QByteArray::number(exitCode) + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Where the stand-in xdg-open notes the link it was handed.
    QString opened() const { return tools_.path() + QStringLiteral("/opened"); }
    QByteArray marker(const char* name) const { return QFile::encodeName(tools_.path() + "/" + name); }
    // Opening for writing creates the file, and the temporary QFile closes it at once; the script
    // asks only whether it exists.
    void release() const { QFile(QString::fromUtf8(marker("released"))).open(QIODevice::WriteOnly); }

    QTemporaryDir tools_;
    QByteArray savedPath_;
};

TEST_F(PhonePromptTest, WithoutATelProgramTheNumberCanBeCopiedButNotDialled)
{
    desktopAnswers("");
    showWindow();
    // Emptied first, so that text left from before cannot pass for the copied number.
    QGuiApplication::clipboard()->clear();

    PhonePrompt::present(window(), QStringLiteral("138-0013 8000"));
    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), QStringLiteral("phonePrompt"));
    EXPECT_EQ(box->text(), QStringLiteral("138-0013 8000"));
    EXPECT_EQ(buttonTexts(box), (QStringList{QStringLiteral("取消"), QStringLiteral("复制号码")}));

    ASSERT_TRUE(UiTest::clickMessageBoxButton(box, QStringLiteral("复制号码")));
    EXPECT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));
    // The copy keeps the hyphen and the space as shown, unlike the link for dialling.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("138-0013 8000"));
}

// 拨打 hands the digits and "+" to the desktop's tel: program; where that
// program cannot take them, she is told so.
TEST_F(PhonePromptTest, WithATelProgramDiallingOpensTheDigitsAndPlus)
{
    desktopAnswers("org.example.Dialer.desktop\\n");
    showWindow();
    for (const int answer : {0, 3}) {
        SCOPED_TRACE(answer);
        openerAnswers(answer);
        // The note of the first round must go, or the second round's wait for the link would
        // succeed at once on the old file.
        QFile::remove(opened());
        PhonePrompt::present(window(), QStringLiteral("+86 138-0013-8000"));
        QMessageBox* box = UiTest::waitForMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(buttonTexts(box),
                  (QStringList{QStringLiteral("取消"), QStringLiteral("复制号码"), QStringLiteral("拨打")}));
        ASSERT_TRUE(UiTest::clickMessageBoxButton(box, QStringLiteral("拨打")));
        EXPECT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));

        EXPECT_TRUE(
            UiTest::waitUntil([this] { return UiTest::contentOf(opened()) == "tel:+8613800138000"; }));
        // A box that must not come is given a short wait, since that time is spent in full
        // whenever the test passes; one that must come gets longer and ends the wait when it
        // appears.
        QMessageBox* told = UiTest::waitForMessageBox(answer == 0 ? 500 : 3000);
        if (answer == 0) {
            EXPECT_EQ(told, nullptr);
            continue;
        }
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(QStringList({told->text(), told->informativeText()}),
                  QStringList({QStringLiteral("提示"), QStringLiteral("无法打开拨号程序")}));
        UiTest::clickMessageBoxButton(told, QStringLiteral("知道了"));
    }
}

// A dialler that fails once the screen she dialled from has gone (she went
// back meanwhile) is said over nothing, and nothing breaks.
TEST_F(PhonePromptTest, ADiallerThatFailsAfterItsScreenWentSaysNothing)
{
    desktopAnswers("org.example.Dialer.desktop\\n");
    openerAnswers(3, true);
    showWindow();
    auto* screen = new QWidget(window());
    screen->show();
    PhonePrompt::present(screen, QStringLiteral("13800138000"));
    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(UiTest::clickMessageBoxButton(box, QStringLiteral("拨打")));
    // From here the opener is running but held back, so the screen can be deleted while the answer
    // is still due. Releasing it before the deletion would let the failure arrive while the screen
    // is there.
    ASSERT_TRUE(UiTest::waitUntil([this] { return QFile::exists(opened()); }));

    delete screen;
    release();
    ASSERT_TRUE(UiTest::waitUntil([this] { return QFile::exists(QString::fromUtf8(marker("answered"))); }));
    // The marker appears just before the script exits, so the program still needs a moment to
    // learn of the failure; a check without this wait could pass too early.
    EXPECT_EQ(UiTest::waitForMessageBox(1000), nullptr);
}

TEST_F(PhonePromptTest, AnEmptyPhoneGivesTheStandardAlert)
{
    showWindow();
    // A null text and one made only of blanks count alike as no number.
    for (const QString& phone : {QString(), QStringLiteral("  ")}) {
        PhonePrompt::present(window(), phone);
        QMessageBox* box = UiTest::waitForMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("提示"));
        EXPECT_EQ(box->informativeText(), QStringLiteral("暂无家长电话"));
        ASSERT_TRUE(UiTest::clickMessageBoxButton(box, QStringLiteral("知道了")));
        EXPECT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));
    }
}
