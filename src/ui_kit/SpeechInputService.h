#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SpeechRecognizer;
class SpeechRecognitionRequest;
class SpeechRecognitionTask;
struct SpeechRecognitionResult;
struct SpeechRecognitionError;

// Chinese dictation into a text control: the owner hands over the text it
// already shows and receives that text with the words recognised so far
// appended, until it finishes or cancels. One dictation at a time. All calls
// and callbacks are on the main thread.
class SpeechInputService : public QObject {
    Q_OBJECT
public:
    using TextCallback = std::function<void(const QString&)>;
    using StateCallback = std::function<void(bool recording)>;

    // The instant `startedAt()` holds before the first recording: the year 1.
    static constexpr qint64 distantPastMs = -62135596800000;

    static SpeechInputService& shared();

    // A service over `recognizer` (nullptr: no recogniser on this platform).
    explicit SpeechInputService(std::unique_ptr<SpeechRecognizer> recognizer, QObject* parent = nullptr);
    ~SpeechInputService() override;

    // Starts a dictation continuing `existingText`. Success shows as
    // onStateChange(true), failure as onError(message). Does nothing at all
    // while recording.
    void begin(const QString& existingText, TextCallback onUpdate, StateCallback onStateChange,
               TextCallback onError);
    // Ends the dictation, delivers the merged text, then onStateChange(false).
    void finish();
    // Ends the dictation without delivering text; onStateChange(false).
    void cancel();

    bool isRecording() const;
    // False where the platform has no recogniser for Chinese: begin() then
    // only reports unavailableMessage(), and the screens take a typed sentence.
    bool isAvailable() const;
    static QString unavailableMessage();
    qint64 startedAt() const { return startedAt_; }
    bool isRequestingPermission() const { return isRequestingPermission_; }
    // The transcription last taken over (read after finish()).
    const QString& lastSpokenText() const { return lastSpokenText_; }

private:
    void requestPermissions(std::function<void(bool)> completion);
    void checkMicrophone();
    void finishPermission(bool granted);
    void start(const QString& existingText);
    void handleResult(quint64 session, const std::optional<SpeechRecognitionResult>& result,
                      const std::optional<SpeechRecognitionError>& error);
    void endedByRecognizer(quint64 session);
    void stopRecording();
    void cleanupSession(bool notify);
    void cancelTasks();
    QString mergedText() const;
    void reportError(const QString& message) const;
    void reportState(bool recording) const;

    std::unique_ptr<SpeechRecognizer> recognizer_;
    std::shared_ptr<SpeechRecognitionRequest> request_;
    std::unique_ptr<SpeechRecognitionTask> task_;
    // A finished dictation's task, kept so that its final result still arrives
    // and so that it can be cancelled when the next dictation starts.
    std::unique_ptr<SpeechRecognitionTask> finishingTask_;
    QString prefix_;
    QString latestSpoken_;
    QString lastSpokenText_;
    TextCallback onUpdate_;
    StateCallback onStateChange_;
    TextCallback onError_;
    std::vector<std::function<void(bool)>> permissionWaiters_;
    qint64 startedAt_ = distantPastMs;
    bool isRequestingPermission_ = false;
    // Every recording gets a new session; results of any other are dropped.
    quint64 nextSession_ = 1;
    quint64 activeSession_ = 0;
};
