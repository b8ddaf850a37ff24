/*
 * Checks a labelled text area and its voice button: dictation by taps, the hold gesture that can
 * cancel, and how typed text, focus and selection come through. The fixture connects the area to a
 * SpeechInputService that runs on a fake recognizer. Tests speak or answer permission questions
 * through the state they share with it, then read the outcome from the button's title, the tip and
 * the text.
 */
#include "ui_kit/LabeledTextArea.h"

#include "FakeSpeechRecognizer.h"
#include "FormTestSupport.h"
#include "ui_kit/SpeechInputService.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

class LabeledTextAreaTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        area = place(new LabeledTextArea("内容", 120, true));
        area->setSpeechService(&service);
        area->useDictation();
    }

    void TearDown() override
    {
        // Ends a recording that a test left running before the base class clears up.
        service.cancel();
        FormTest::TearDown();
    }

    void tapVoice() { QTest::mouseClick(area->holdButton(), Qt::LeftButton); }
    QString buttonTitle() const { return area->holdButton()->text(); }

    // Declared before service because members are initialised in that order and service's
    // recognizer takes this state. The pointer is shared, so a test can still steer the recognizer
    // after the service has taken it over.
    std::shared_ptr<FakeSpeechRecognizer::State> fake = std::make_shared<FakeSpeechRecognizer::State>();
    SpeechInputService service{std::make_unique<FakeSpeechRecognizer>(fake)};
    LabeledTextArea* area = nullptr;
};

TEST_F(LabeledTextAreaTest, TapStartsDictationThenASecondTapFinishesOnlyAfterTheGuard)
{
    // Given text already typed and an idle button
    area->textView()->insertPlainText("今天");
    EXPECT_EQ(buttonTitle(), "点击说话");
    EXPECT_EQ(area->tipLabel()->text(), "点击开始，再次点击结束");

    // When the teacher taps and speaks
    tapVoice();
    ASSERT_TRUE(service.isRecording());
    EXPECT_EQ(buttonTitle(), "点击结束");
    EXPECT_EQ(area->tipLabel()->text(), "正在听你说… 再点一次结束");
    fake->deliver(0, "开家长会");
    QApplication::processEvents();
    // The spoken words join what was typed before the tap: 今天 followed by 开家长会.
    EXPECT_EQ(area->text(), "今天开家长会");

    // Then a quick second tap is part of a double tap and changes nothing
    tapVoice();
    EXPECT_TRUE(service.isRecording());
    EXPECT_EQ(buttonTitle(), "点击结束");

    // And a tap after 0.8 s finishes with the text kept
    QTest::qWait(850);
    tapVoice();
    EXPECT_FALSE(service.isRecording());
    EXPECT_EQ(buttonTitle(), "点击说话");
    EXPECT_EQ(area->text(), "今天开家长会");
}

TEST_F(LabeledTextAreaTest, TapsWhilePermissionIsAskedDoNothingAndRefusalNeverTurnsGreen)
{
    // With the permission still undecided, the first tap asks for it instead of recording.
    fake->speech = PlatformAuthorization::NotDetermined;
    tapVoice();
    ASSERT_TRUE(service.isRequestingPermission());
    tapVoice();
    // The second tap must not ask again while the first question is open.
    EXPECT_EQ(fake->speechRequests, 1);
    EXPECT_EQ(buttonTitle(), "点击说话");

    // The fake holds on to the answer callback, so the test decides when the refusal arrives.
    fake->pendingSpeechAnswer(PlatformAuthorization::Denied);
    const auto [title, message] = takeAlert();
    EXPECT_EQ(title, "语音输入");
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(buttonTitle(), "点击说话");
}

// Where the computer has no dictation, the alert says to type instead, and
// once it closes the keys are in the text, after what was already written.
TEST_F(LabeledTextAreaTest, WithoutDictationTheAlertLeavesTheKeysInTheTextToTypeInstead)
{
    // A service without a recognizer plays the computer that has no dictation.
    SpeechInputService unavailable{nullptr};
    area->setSpeechService(&unavailable);
    window()->activateWindow();
    // QApplication reports a focus widget only while one of its windows is active, so the checks
    // below depend on this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    area->textView()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(area->textView(), "hand in");

    tapVoice();
    EXPECT_EQ(takeAlert(),
              std::make_pair(QStringLiteral("语音输入"), SpeechInputService::unavailableMessage()));
    // The window manager makes the window active again.
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));

    // The test sets no focus after the alert; the area has to take it back by itself.
    EXPECT_EQ(QApplication::focusWidget(), area->textView());
    QTest::keyClicks(QApplication::focusWidget(), " forms");
    EXPECT_EQ(area->text(), "hand in forms");
}

// A word she had selected before clicking the voice button is selected again
// once the alert closes: what she types replaces it.
TEST_F(LabeledTextAreaTest, WithoutDictationTheAlertGivesTheTextBackWithItsSelection)
{
    SpeechInputService unavailable{nullptr};
    area->setSpeechService(&unavailable);
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    area->textView()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(area->textView(), "hand in forms");
    QTextCursor word = area->textView()->textCursor();
    // In "hand in forms" the positions 5 to 7 enclose the word "in".
    word.setPosition(5);
    word.setPosition(7, QTextCursor::KeepAnchor);
    area->textView()->setTextCursor(word);

    tapVoice();
    takeAlert();
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));

    // Replaces the selected "in". With only a caret at position 7, the text would become "hand
    // inout forms".
    QTest::keyClicks(QApplication::focusWidget(), "out");
    EXPECT_EQ(area->text(), "hand out forms");
}

TEST_F(LabeledTextAreaTest, HoldVariantArmsCancelMoreThanSixtyAboveTheButton)
{
    std::vector<QString> events;
    area->onVoiceBegin = [&] { events.push_back("begin"); };
    area->onVoiceFinish = [&] { events.push_back("finish"); };
    area->onVoiceCancel = [&] { events.push_back("cancel"); };
    // Values fall towards the top. From 500, a drag to 439 is 61 up and arms the cancel; 440 is
    // exactly 60 and disarms it again; 400 is 100 up.
    area->holdDown(500);
    EXPECT_EQ(buttonTitle(), "点击结束");
    area->holdDrag(439);
    EXPECT_EQ(buttonTitle(), "松开 取消");
    EXPECT_EQ(area->tipLabel()->text(), "松开手指，取消本次语音");
    area->holdDrag(440);
    EXPECT_EQ(buttonTitle(), "点击结束");
    area->holdDrag(400);
    // Released while armed, so even a release inside the button reports cancel and no finish.
    area->holdUpInside();
    EXPECT_EQ(events, (std::vector<QString>{"begin", "cancel"}));
    EXPECT_EQ(buttonTitle(), "点击说话");
    EXPECT_FALSE(area->willCancel());
}

TEST_F(LabeledTextAreaTest, AreaWithoutVoiceButtonIgnoresVoiceStateAndTrimsItsText)
{
    auto* plain = place(new LabeledTextArea("备注", 72));
    EXPECT_EQ(plain->holdButton(), nullptr);
    // There is no button to update here, so the call must leave the state as it was.
    plain->setVoiceActive(true, true);
    EXPECT_FALSE(plain->willCancel());
    QTest::keyClicks(plain->textView(), "  ");
    QTest::keyClick(plain->textView(), Qt::Key_Return);
    // Two spaces and a line break are nothing but white space, so trimming leaves an empty text.
    EXPECT_EQ(plain->text(), "");
    EXPECT_EQ(plain->textView()->height(), 72);
}

TEST_F(LabeledTextAreaTest, TabMovesOnToTheNextFieldInsteadOfTypingATab)
{
    auto* title = place(new LabeledTextArea("待办内容 *", 120));
    // Placed after the area, since Qt's tab order follows the order in which widgets are added.
    auto* next = place(new QLineEdit);
    showWindow();
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    title->textView()->setFocus();
    QTest::keyClicks(title->textView(), "hand in");
    QTest::keyClick(title->textView(), Qt::Key_Tab);
    // A QPlainTextEdit types a tab by default, so the text is checked as well as the focus.
    EXPECT_EQ(title->textView()->toPlainText(), "hand in");
    EXPECT_EQ(QApplication::focusWidget(), next);
}
