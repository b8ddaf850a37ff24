#pragma once

#include <QString>
#include <functional>
#include <memory>

// Records a voice memo into a file: MPEG-4 with AAC, 44,100 Hz, mono, normal
// quality. One recorder records once.
class AudioMemoRecorder {
public:
    using Factory = std::function<std::unique_ptr<AudioMemoRecorder>()>;

    virtual ~AudioMemoRecorder() = default;

    // Starts recording into `filePath`; false, with errorText(), when it
    // cannot (no file is made then).
    virtual bool start(const QString& filePath) = 0;
    // Ends the recording and returns once the file is complete; false, with
    // errorText(), when it could not be finished.
    virtual bool stop() = 0;
    // Ends the recording and removes its file.
    virtual void cancel() = 0;
    virtual QString errorText() const = 0;

    // A new recorder: Qt Multimedia's unless a test installed a factory.
    static std::unique_ptr<AudioMemoRecorder> make();
    // Empty restores Qt Multimedia's.
    static void setFactory(Factory factory);
    // "worklog_audio_<UUID in upper case>.m4a" in the temporary folder.
    static QString newTemporaryPath();
};
