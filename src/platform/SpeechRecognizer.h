#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Whether the teacher allowed something the platform guards.
enum class PlatformAuthorization { NotDetermined, Denied, Restricted, Authorized };

// The audio of one dictation, fed by the audio input and read by a recognition task.
class SpeechRecognitionRequest {
public:
    virtual ~SpeechRecognitionRequest() = default;
    // No more audio will come.
    virtual void endAudio() = 0;
};

// A running recognition. Dropping the handle does not stop it: it still
// delivers its final result. cancel() stops it without one.
class SpeechRecognitionTask {
public:
    virtual ~SpeechRecognitionTask() = default;
    virtual void cancel() = 0;
};

struct SpeechRecognitionResult {
    QString bestTranscription;
    bool isFinal = false;
};

struct SpeechRecognitionError {
    enum class Kind {
        NoSpeechDetected,
        Cancelled,
        // A transient refusal the recogniser recovers from by itself.
        Retry,
        Failed,
    };
    Kind kind = Kind::Failed;
    QString message;
};

// The platform's speech recogniser for one locale together with the
// microphone input that feeds it.
class SpeechRecognizer {
public:
    // Called on the main thread; a result and an error may come together.
    using ResultHandler = std::function<void(const std::optional<SpeechRecognitionResult>& result,
                                             const std::optional<SpeechRecognitionError>& error)>;

    virtual ~SpeechRecognizer() = default;

    // The recogniser of this platform for `locale` ("zh_CN"), or nullptr when there is none.
    static std::unique_ptr<SpeechRecognizer> system(const QString& locale);

    virtual bool isAvailable() const = 0;

    virtual PlatformAuthorization speechAuthorization() const = 0;
    // `answer` may be called on any thread.
    virtual void requestSpeechAuthorization(std::function<void(PlatformAuthorization)> answer) = 0;
    virtual PlatformAuthorization microphoneAuthorization() const = 0;
    // `answer` may be called on any thread.
    virtual void requestMicrophoneAccess(std::function<void(bool granted)> answer) = 0;

    // A request reporting partial results; the recogniser may use a network service.
    virtual std::shared_ptr<SpeechRecognitionRequest> makeRequest() = 0;

    // The shared audio session for recording and playback.
    virtual bool activateAudioSession() = 0;
    virtual void deactivateAudioSession() = 0;
    // The microphone offers a sample rate and at least one channel.
    virtual bool hasUsableInputFormat() const = 0;
    // Starts recording and feeds the audio into `request` (replacing any
    // earlier feed) until stopAudioInput(); false when recording cannot start.
    virtual bool startAudioInput(std::shared_ptr<SpeechRecognitionRequest> request) = 0;
    virtual void stopAudioInput() = 0;
    virtual bool isAudioInputRunning() const = 0;

    virtual std::unique_ptr<SpeechRecognitionTask>
    startTask(std::shared_ptr<SpeechRecognitionRequest> request, ResultHandler handler) = 0;
};
