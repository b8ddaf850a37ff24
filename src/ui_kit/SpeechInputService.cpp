/*
 * Drives a speech recogniser through permission, recording and ending, and passes text and state
 * to the callbacks of the last accepted begin(). Once both permissions are granted, start() opens
 * the audio input and a recognition task, whose results reach handleResult() on the object's own
 * thread. A session number ties each result to its recording, so late answers of an older one are
 * dropped. finish() and an end coming from the recogniser keep the task for late results, while
 * cancel() drops it at once.
 */
#include "ui_kit/SpeechInputService.h"

#include "platform/DevicePermission.h"
#include "platform/SpeechRecognizer.h"

#include <QDateTime>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

namespace {

const QString notPermittedMessage = QStringLiteral("请到「设置」中允许麦克风和语音识别，才能使用语音输入。");

bool endsQuietly(const SpeechRecognitionError& error)
{
    using Kind = SpeechRecognitionError::Kind;
    // These kinds do not end the dictation by themselves: handleResult() leaves it running until
    // finish(), cancel() or a final result.
    return error.kind == Kind::NoSpeechDetected || error.kind == Kind::Cancelled || error.kind == Kind::Retry;
}

} // namespace

SpeechInputService& SpeechInputService::shared()
{
    // Created on the first call. The static holds a plain pointer, so program exit does not run
    // the destructor.
    static SpeechInputService* instance =
        new SpeechInputService(SpeechRecognizer::system(QStringLiteral("zh_CN")));
    return *instance;
}

SpeechInputService::SpeechInputService(std::unique_ptr<SpeechRecognizer> recognizer, QObject* parent)
    : QObject(parent)
    , recognizer_(std::move(recognizer))
{
}

SpeechInputService::~SpeechInputService()
{
    // Tears down without reporting a state, so no owner callback runs during destruction.
    cancelTasks();
    if (isRecording()) {
        recognizer_->stopAudioInput();
    }
}

bool SpeechInputService::isRecording() const
{
    return recognizer_ && recognizer_->isAudioInputRunning();
}

bool SpeechInputService::isAvailable() const
{
    return recognizer_ && recognizer_->isAvailable();
}

QString SpeechInputService::unavailableMessage()
{
    return QStringLiteral("这台电脑不支持语音输入，可以改为打字输入一句话。");
}

void SpeechInputService::begin(const QString& existingText, TextCallback onUpdate,
                               StateCallback onStateChange, TextCallback onError)
{
    // Returning before the callbacks are replaced leaves a running dictation reporting to its own
    // owner.
    if (isRecording()) {
        return;
    }
    // Stored before the availability check, so that even an immediate failure reaches the new
    // caller.
    onUpdate_ = std::move(onUpdate);
    onStateChange_ = std::move(onStateChange);
    onError_ = std::move(onError);
    if (!isAvailable()) {
        reportError(unavailableMessage());
        return;
    }
    // The answer may come after the service is destroyed; the guarded pointer turns it into a
    // no-op then.
    QPointer<SpeechInputService> self(this);
    requestPermissions([self, existingText](bool granted) {
        if (!self) {
            return;
        }
        if (granted) {
            self->start(existingText);
        } else {
            self->reportError(notPermittedMessage);
        }
    });
}

// Asks for speech recognition first, then for the microphone. Callers that arrive while a request
// is open just join the list, and the one answer goes to all who wait, so the user is not asked
// twice at once.
void SpeechInputService::requestPermissions(std::function<void(bool)> completion)
{
    permissionWaiters_.push_back(std::move(completion));
    if (isRequestingPermission_) {
        return;
    }
    isRequestingPermission_ = true;
    switch (recognizer_->speechAuthorization()) {
    case PlatformAuthorization::NotDetermined: {
        QPointer<SpeechInputService> self(this);
        recognizer_->requestSpeechAuthorization([self](PlatformAuthorization answer) {
            if (!self) {
                return;
            }
            // Queued onto the object's thread, whatever thread the answer arrives on. The pointer
            // is checked again inside, because the service may go away while the call waits in the
            // queue.
            QMetaObject::invokeMethod(
                self.data(),
                [self, answer] {
                    if (!self) {
                        return;
                    }
                    answer == PlatformAuthorization::Authorized ? self->checkMicrophone()
                                                                : self->finishPermission(false);
                },
                Qt::QueuedConnection);
        });
        return;
    }
    case PlatformAuthorization::Authorized:
        checkMicrophone();
        return;
    case PlatformAuthorization::Denied:
    case PlatformAuthorization::Restricted:
        finishPermission(false);
        return;
    }
}

// Reached only once speech recognition is authorized, so the microphone's answer settles the whole
// request.
void SpeechInputService::checkMicrophone()
{
    QPointer<SpeechInputService> self(this);
    DevicePermission::microphone(
        recognizer_->microphoneAuthorization(),
        [self](DevicePermission::Completion answer) {
            if (self) {
                self->recognizer_->requestMicrophoneAccess(std::move(answer));
            }
        },
        this, [this](bool granted) { finishPermission(granted); });
}

void SpeechInputService::finishPermission(bool granted)
{
    const auto waiters = std::exchange(permissionWaiters_, {});
    for (const auto& waiter : waiters) {
        waiter(granted);
    }
    isRequestingPermission_ = false;
}

void SpeechInputService::start(const QString& existingText)
{
    // Checked again because permission may be answered long after begin(). If two calls were
    // waiting, the first granted one starts recording and the second stops here.
    if (isRecording()) {
        return;
    }
    // Ends the previous dictation's task, which may still be waiting for its final result.
    cancelTasks();
    latestSpoken_.clear();
    lastSpokenText_.clear();
    // Numbers start at 1, so 0 stands for no session. After session 1 the next recording is 2, and
    // a result still queued for 1 no longer matches.
    const quint64 session = nextSession_++;
    activeSession_ = session;

    request_ = recognizer_->makeRequest();
    prefix_ = existingText;
    if (!recognizer_->activateAudioSession()) {
        reportError(QStringLiteral("无法访问麦克风。"));
        return;
    }
    if (!recognizer_->hasUsableInputFormat()) {
        reportError(QStringLiteral("无法开始录音，请检查麦克风。"));
        return;
    }
    if (!recognizer_->startAudioInput(request_)) {
        reportError(QStringLiteral("无法开始录音。"));
        return;
    }
    // Set only once audio is running, so a failed start keeps the earlier instant.
    startedAt_ = QDateTime::currentMSecsSinceEpoch();
    reportState(true);

    QPointer<SpeechInputService> self(this);
    // The session is captured by value, so the task's results keep the number they began with even
    // after activeSession_ has moved on.
    task_ = recognizer_->startTask(request_, [self, session](const auto& result, const auto& error) {
        if (self) {
            self->handleResult(session, result, error);
        }
    });
}

void SpeechInputService::handleResult(quint64 session, const std::optional<SpeechRecognitionResult>& result,
                                      const std::optional<SpeechRecognitionError>& error)
{
    // Results may arrive on another thread. The optionals are copied into the queued call, and all
    // state below is touched only on the object's thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, session, result, error] { handleResult(session, result, error); },
            Qt::QueuedConnection);
        return;
    }
    if (session != activeSession_) {
        return;
    }
    QPointer<SpeechInputService> self(this);
    if (result) {
        // Each result replaces the transcription as a whole; nothing is added to the previous one.
        latestSpoken_ = result->bestTranscription;
        lastSpokenText_ = latestSpoken_;
        QMetaObject::invokeMethod(
            this,
            [self, session, merged = mergedText()] {
                if (self && session == self->activeSession_ && self->onUpdate_) {
                    self->onUpdate_(merged);
                }
            },
            Qt::QueuedConnection);
    }
    // A final result ends the dictation, as does an error outside the quiet kinds. A partial
    // result with no error only updates the text.
    const bool ended = (result && result->isFinal) || (error && !endsQuietly(*error));
    if (ended) {
        // Queued behind the text update above, so the owner receives the last words before the
        // state turns to false.
        QMetaObject::invokeMethod(
            this,
            [self, session] {
                if (self) {
                    self->endedByRecognizer(session);
                }
            },
            Qt::QueuedConnection);
    }
}

void SpeechInputService::endedByRecognizer(quint64 session)
{
    if (session != activeSession_) {
        return;
    }
    // The microphone must not go on recording into a recognition that is over.
    stopRecording();
    cleanupSession(true);
}

// activeSession_ stays set, so a result arriving afterwards still passes the session check and
// updates the text through onUpdate_.
void SpeechInputService::finish()
{
    // With neither audio nor a request there is nothing to deliver, but the owner still gets its
    // state callback. A request whose audio has already stopped takes the full path below.
    if (!isRecording() && !request_) {
        reportState(false);
        return;
    }
    stopRecording();
    lastSpokenText_ = latestSpoken_;
    if (onUpdate_) {
        onUpdate_(mergedText());
    }
    cleanupSession(true);
}

void SpeechInputService::cancel()
{
    stopRecording();
    cancelTasks();
    request_.reset();
    // No session is numbered 0, so results already queued for the cancelled one are dropped,
    // unlike after finish().
    activeSession_ = 0;
    latestSpoken_.clear();
    lastSpokenText_.clear();
    if (recognizer_) {
        recognizer_->deactivateAudioSession();
    }
    reportState(false);
}

void SpeechInputService::stopRecording()
{
    if (isRecording()) {
        recognizer_->stopAudioInput();
    }
    // Tells the recognition that no more audio follows; the request itself is released by the
    // caller.
    if (request_) {
        request_->endAudio();
    }
}

void SpeechInputService::cleanupSession(bool notify)
{
    request_.reset();
    if (task_) {
        // At most one finished task is kept: an older one is cancelled before the current task
        // takes its place. Without a current task, the kept one stays as it is.
        if (finishingTask_) {
            finishingTask_->cancel();
        }
        finishingTask_ = std::move(task_);
    }
    if (recognizer_) {
        recognizer_->deactivateAudioSession();
    }
    if (notify) {
        reportState(false);
    }
}

void SpeechInputService::cancelTasks()
{
    // Covers both the running task and the finished one that still waits for its last result;
    // empty slots are skipped.
    for (auto* slot : {&task_, &finishingTask_}) {
        if (*slot) {
            (*slot)->cancel();
            slot->reset();
        }
    }
}

QString SpeechInputService::mergedText() const
{
    // Directly behind the owner's text, whatever it ends with.
    return prefix_ + latestSpoken_;
}

void SpeechInputService::reportError(const QString& message) const
{
    if (onError_) {
        onError_(message);
    }
}

void SpeechInputService::reportState(bool recording) const
{
    if (onStateChange_) {
        onStateChange_(recording);
    }
}
