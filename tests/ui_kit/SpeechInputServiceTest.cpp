/*
 * Drives the speech service with a fake recognizer whose state the test shares, so a test can set
 * permissions and failures, deliver results to a task by its index and then look at what happened
 * to the audio. An Owner stands for the text control and records what the callbacks bring. Results
 * and permission answers may need the event loop, so tests call settle() before they check them.
 * The last test covers the microphone permission rule alone, without the service.
 */
#include "ui_kit/SpeechInputService.h"

#include "FakeSpeechRecognizer.h"
#include "KivoraTest.h"
#include "UiTestHelpers.h"
#include "platform/DevicePermission.h"
#include "platform/UnavailableSpeechRecognizer.h"

#include <thread>

namespace {

using Kind = SpeechRecognitionError::Kind;

// What the owner of a text control saw.
struct Owner {
    QString text;
    QStringList errors;
    std::vector<bool> states;

    // The callbacks capture this, so an Owner must stay in place for as long as the service may
    // call it. The service hands over the whole text, not just the spoken part, which is why the
    // callback assigns instead of appending.
    void begin(SpeechInputService& service, const QString& existing)
    {
        text = existing;
        service.begin(
            existing, [this](const QString& t) { text = t; }, [this](bool on) { states.push_back(on); },
            [this](const QString& e) { errors.append(e); });
    }
};

// Runs what is already queued and does not wait for more. An answer from another thread must
// therefore be given before this is called. Several rounds are made because handling one event can
// queue another.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

class SpeechInputServiceTest : public KivoraTest {
protected:
    // Must stay declared before the service: members are built in this order, and the service's
    // recognizer takes this state.
    std::shared_ptr<FakeSpeechRecognizer::State> fake = std::make_shared<FakeSpeechRecognizer::State>();
    SpeechInputService service{std::make_unique<FakeSpeechRecognizer>(fake)};
    Owner owner;
};

TEST_F(SpeechInputServiceTest, ShippedRecognizerReportsDictationUnavailable)
{
    SpeechInputService shipped(SpeechRecognizer::system("zh_CN"));
    SpeechInputService none(nullptr);
    // Having no recognizer at all must look the same to the owner as the system one: one error, no
    // change of state and the text left alone.
    for (SpeechInputService* s : {&shipped, &none}) {
        Owner o;
        o.begin(*s, "已有");
        settle();
        EXPECT_EQ(o.errors, QStringList{"这台电脑不支持语音输入，可以改为打字输入一句话。"});
        EXPECT_FALSE(s->isAvailable());
        EXPECT_TRUE(o.states.empty());
        EXPECT_FALSE(s->isRecording());
        EXPECT_EQ(o.text, "已有");
    }
}

TEST_F(SpeechInputServiceTest, TranscriptionFollowsTheExistingTextDirectly)
{
    owner.begin(service, "A\n");
    // Both permissions known: recording has started when begin returns.
    ASSERT_TRUE(service.isRecording());
    EXPECT_EQ(owner.states, std::vector<bool>{true});
    EXPECT_GT(service.startedAt(), SpeechInputService::distantPastMs);

    fake->deliver(0, "B");
    settle();
    EXPECT_EQ(owner.text, "A\nB");
    // A result replaces the one before it, so "B" and then "BC" give "A\nBC", not "A\nBBC". There
    // is no settle() here, because the owner must have the text by the time finish() returns.
    fake->deliver(0, "BC");
    service.finish();
    EXPECT_EQ(owner.text, "A\nBC");
    EXPECT_EQ(service.lastSpokenText(), "BC");
    EXPECT_EQ(owner.states, (std::vector<bool>{true, false}));
    EXPECT_FALSE(fake->audioRunning);
    EXPECT_TRUE(fake->requests[0]->audioEnded);
    EXPECT_FALSE(fake->sessionActive);

    // The final transcription that comes after finish() still reaches the owner.
    fake->deliver(0, "BCD", true);
    settle();
    EXPECT_EQ(owner.text, "A\nBCD");

    Owner fresh;
    // A new dictation makes a new request, so its results come under index 1. It starts from its
    // own existing text, and nothing of "BCD" is carried over.
    fresh.begin(service, "");
    fake->deliver(1, "你好");
    settle();
    EXPECT_EQ(fresh.text, "你好");
}

TEST_F(SpeechInputServiceTest, BeginWhileRecordingChangesNothing)
{
    owner.begin(service, "");
    Owner other;
    // Owner::begin sets "x" itself, so the sign that the service ignored this call is that the
    // states stay empty and no second request is made.
    other.begin(service, "x");
    fake->deliver(0, "说");
    settle();
    EXPECT_EQ(owner.text, "说");
    EXPECT_EQ(other.text, "x");
    EXPECT_TRUE(other.states.empty());
    EXPECT_EQ(fake->requests.size(), 1u);
}

TEST_F(SpeechInputServiceTest, OnePermissionQuestionAnswersEveryWaiter)
{
    // With this permission still open, begin() has to ask and wait, and recording cannot start
    // before the answer.
    fake->speech = PlatformAuthorization::NotDetermined;
    owner.begin(service, "");
    Owner second;
    // A begin() during the wait joins the open question, so the recognizer is still asked only
    // once.
    second.begin(service, "");
    EXPECT_TRUE(service.isRequestingPermission());
    EXPECT_EQ(fake->speechRequests, 1);

    // The platform answers on another thread.
    std::thread([answer = fake->pendingSpeechAnswer] { answer(PlatformAuthorization::Authorized); }).join();
    // The answering thread has been joined, so the answer is already given and settle() only has
    // to let it take effect on this thread.
    settle();
    EXPECT_FALSE(service.isRequestingPermission());
    EXPECT_TRUE(service.isRecording());
    // Two calls waited for the answer, yet it must start a single recording.
    EXPECT_EQ(fake->requests.size(), 1u);
    // The second begin replaced the callbacks, so its owner hears of the start.
    EXPECT_EQ(second.states, std::vector<bool>{true});
}

TEST_F(SpeechInputServiceTest, RefusalsAndStartFailuresAreReported)
{
    const QString refused = "请到「设置」中允许麦克风和语音识别，才能使用语音输入。";
    const struct {
        std::function<void(FakeSpeechRecognizer::State&)> arrange;
        QString message;
    } cases[] = {
        {[](auto& s) { s.speech = PlatformAuthorization::Denied; }, refused},
        {[](auto& s) { s.microphone = PlatformAuthorization::Restricted; }, refused},
        {[](auto& s) { s.sessionActivates = false; }, "无法访问麦克风。"},
        {[](auto& s) { s.formatUsable = false; }, "无法开始录音，请检查麦克风。"},
        {[](auto& s) { s.audioStarts = false; }, "无法开始录音。"},
    };
    for (const auto& c : cases) {
        // Each case breaks one thing in a fresh state, so the message can only come from that one
        // step.
        auto state = std::make_shared<FakeSpeechRecognizer::State>();
        c.arrange(*state);
        SpeechInputService s(std::make_unique<FakeSpeechRecognizer>(state));
        Owner o;
        o.begin(s, "");
        settle();
        EXPECT_EQ(o.errors, QStringList{c.message});
        // A start that fails never reports "on", so the owner has no "off" to wait for either.
        EXPECT_TRUE(o.states.empty());
        EXPECT_FALSE(s.isRecording());
    }
}

TEST_F(SpeechInputServiceTest, FinishWithoutDictationOnlyReportsTheEnd)
{
    owner.begin(service, "");
    service.cancel();
    // Forgets the true and false of the cancelled dictation, so that only what finish() reports is
    // left to check. The text "keep" would be lost if finish() sent the old text again.
    owner.states.clear();
    owner.text = "keep";
    service.finish();
    EXPECT_EQ(owner.states, std::vector<bool>{false});
    EXPECT_EQ(owner.text, "keep");
}

TEST_F(SpeechInputServiceTest, CancelKeepsThePartialTextAndIgnoresLateResults)
{
    owner.begin(service, "前");
    fake->deliver(0, "半句");
    settle();
    service.cancel();
    EXPECT_EQ(owner.text, "前半句");
    // Unlike finish(), which keeps the last spoken text, cancel() clears it, although the owner's
    // text keeps the half sentence.
    EXPECT_TRUE(service.lastSpokenText().isEmpty());
    EXPECT_EQ(owner.states, (std::vector<bool>{true, false}));
    EXPECT_TRUE(*fake->cancelledFlags[0]);
    EXPECT_FALSE(fake->audioRunning);

    // Even a final result is dropped once the dictation is cancelled: the text stays as it was and
    // no third state is reported.
    fake->deliver(0, "半句话", true);
    settle();
    EXPECT_EQ(owner.text, "前半句");
    EXPECT_EQ(owner.states.size(), 2u);
}

TEST_F(SpeechInputServiceTest, LateResultOfAnEarlierDictationStaysOutOfTheNextOne)
{
    owner.begin(service, "");
    fake->deliver(0, "第一");
    service.finish();

    Owner next;
    next.begin(service, "新的");
    // Starting anew cancels the task the first dictation left running.
    EXPECT_TRUE(*fake->cancelledFlags[0]);
    // Both belong to task 0. If the service took them for the running dictation, the result would
    // change "新的" and the failure would stop the second recording.
    fake->deliver(0, "第一句", true);
    fake->fail(0, Kind::Failed);
    settle();
    EXPECT_EQ(next.text, "新的");
    EXPECT_TRUE(service.isRecording());
    EXPECT_EQ(next.states, std::vector<bool>{true});

    fake->deliver(1, "第二");
    settle();
    EXPECT_EQ(next.text, "新的第二");
}

TEST_F(SpeechInputServiceTest, RecognizerEndingStopsTheMicrophone)
{
    // A final result or a real failure ends the dictation and the recording.
    for (bool byError : {false, true}) {
        Owner o;
        o.begin(service, "");
        // Both rounds use the same service and the handlers of earlier tasks stay in the list, so
        // the current task is the last one: 0 in the first round, 1 in the second.
        const std::size_t task = fake->handlers.size() - 1;
        byError ? fake->fail(task, Kind::Failed) : fake->deliver(task, "完", true);
        settle();
        EXPECT_EQ(o.states, (std::vector<bool>{true, false}));
        EXPECT_FALSE(fake->audioRunning);
        EXPECT_FALSE(service.isRecording());
        EXPECT_FALSE(fake->sessionActive);
    }
    // Quiet endings leave the dictation running for the owner to finish.
    Owner o;
    o.begin(service, "");
    // All three go to the same dictation, one after another, so none of them may end it or show an
    // error.
    for (Kind kind : {Kind::NoSpeechDetected, Kind::Cancelled, Kind::Retry}) {
        fake->fail(fake->handlers.size() - 1, kind);
    }
    settle();
    EXPECT_TRUE(service.isRecording());
    EXPECT_TRUE(o.errors.isEmpty());
    EXPECT_EQ(o.states, std::vector<bool>{true});
}

TEST(DevicePermissionTest, MicrophoneRule)
{
    // The form without a status answers before it returns, since the result is checked with no
    // settle() in between.
    bool answer = false;
    DevicePermission::microphone([&](bool granted) { answer = granted; });
    EXPECT_TRUE(answer);

    QObject context;
    int asked = 0;
    std::vector<bool> answers;
    // Plays the platform's question. The reply comes from another thread, and join() makes sure it
    // has been given when this returns.
    const auto ask = [&](DevicePermission::Completion reply) {
        ++asked;
        std::thread([reply] { reply(true); }).join();
    };
    for (auto status : {PlatformAuthorization::Authorized, PlatformAuthorization::Denied,
                        PlatformAuthorization::Restricted, PlatformAuthorization::NotDetermined}) {
        DevicePermission::microphone(status, ask, &context,
                                     [&](bool granted) { answers.push_back(granted); });
    }
    // Known answers come at once; the asked one on the context's thread later.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    settle();
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, true}));
    // Of the four statuses only NotDetermined asks. Denied and Restricted answer false without
    // another question.
    EXPECT_EQ(asked, 1);
}

} // namespace
