#pragma once

#include "platform/AudioMemoRecorder.h"

#include <memory>

class QAudioInput;
class QMediaCaptureSession;
class QMediaRecorder;

// The voice-memo recorder of the running program: Qt Multimedia's recorder
// on the default audio input. Without an input device or an AAC encoder it
// refuses to start.
class MultimediaAudioMemoRecorder : public AudioMemoRecorder {
public:
    static inline const QString unavailableText = QStringLiteral("没有可用的麦克风或录音组件。");

    MultimediaAudioMemoRecorder();
    ~MultimediaAudioMemoRecorder() override;

    bool start(const QString& filePath) override;
    bool stop() override;
    void cancel() override;
    QString errorText() const override { return error_; }

    // An input device and an AAC encoder for MPEG-4 exist.
    static bool canRecord();

private:
    bool stopAndWait();

    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QAudioInput> input_;
    std::unique_ptr<QMediaRecorder> recorder_;
    QString path_;
    QString error_;
};
