/*
 * Records the microphone to an AAC file in an MPEG-4 container through Qt Multimedia. start()
 * builds a new capture session, input and recorder; stop() and cancel() both go through
 * stopAndWait(), which turns the recorder's asynchronous stop into a blocking one. Failures leave
 * their text in error_.
 */
#include "platform/MultimediaAudioMemoRecorder.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QEventLoop>
#include <QFile>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kStopTimeoutMs = 3000;

} // namespace

MultimediaAudioMemoRecorder::MultimediaAudioMemoRecorder() = default;

MultimediaAudioMemoRecorder::~MultimediaAudioMemoRecorder()
{
    // A recording still running is abandoned and its file deleted; one already stopped keeps its
    // file.
    if (recorder_ && recorder_->recorderState() != QMediaRecorder::StoppedState) {
        cancel();
    }
}

bool MultimediaAudioMemoRecorder::canRecord()
{
    if (QMediaDevices::audioInputs().isEmpty()) {
        return false;
    }
    QMediaFormat container(QMediaFormat::MPEG4);
    return container.supportedAudioCodecs(QMediaFormat::Encode).contains(QMediaFormat::AudioCodec::AAC);
}

bool MultimediaAudioMemoRecorder::start(const QString& filePath)
{
    if (!canRecord()) {
        error_ = unavailableText;
        return false;
    }
    session_ = std::make_unique<QMediaCaptureSession>();
    input_ = std::make_unique<QAudioInput>();
    recorder_ = std::make_unique<QMediaRecorder>();
    session_->setAudioInput(input_.get());
    session_->setRecorder(recorder_.get());
    QMediaFormat format(QMediaFormat::MPEG4);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    recorder_->setMediaFormat(format);
    recorder_->setAudioSampleRate(44100);
    recorder_->setAudioChannelCount(1);
    recorder_->setQuality(QMediaRecorder::NormalQuality);
    recorder_->setOutputLocation(QUrl::fromLocalFile(filePath));
    path_ = filePath;
    recorder_->record();
    // Catches only what fails at once; later errors are found by stopAndWait(). Without a
    // recorder, a later stop() returns false.
    if (recorder_->error() != QMediaRecorder::NoError) {
        error_ = recorder_->errorString().isEmpty() ? unavailableText : recorder_->errorString();
        recorder_.reset();
        QFile::remove(filePath);
        return false;
    }
    return true;
}

bool MultimediaAudioMemoRecorder::stopAndWait()
{
    if (!recorder_) {
        return false;
    }
    if (recorder_->recorderState() != QMediaRecorder::StoppedState) {
        QEventLoop loop;
        // Connected before stop() is called, so a change of state cannot slip by unseen. The loop
        // ends on the stopped state, an error or the timeout, so a silent backend cannot hold the
        // caller forever.
        QObject::connect(recorder_.get(), &QMediaRecorder::recorderStateChanged, &loop,
                         [&loop](QMediaRecorder::RecorderState state) {
                             if (state == QMediaRecorder::StoppedState) {
                                 loop.quit();
                             }
                         });
        QObject::connect(recorder_.get(), &QMediaRecorder::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(kStopTimeoutMs, &loop, &QEventLoop::quit);
        recorder_->stop();
        // The recorder may have stopped within the call itself; waiting then would last the full 3
        // seconds.
        if (recorder_->recorderState() != QMediaRecorder::StoppedState) {
            loop.exec();
        }
    }
    const bool finished = recorder_->error() == QMediaRecorder::NoError && QFile::exists(path_);
    if (!finished) {
        error_ = recorder_->errorString().isEmpty() ? QStringLiteral("录音没有完成") : recorder_->errorString();
    }
    return finished;
}

bool MultimediaAudioMemoRecorder::stop()
{
    return stopAndWait();
}

void MultimediaAudioMemoRecorder::cancel()
{
    // Stopped before the file is removed, so the recorder is not still writing to it. The result
    // does not matter here, as even a finished recording is deleted.
    stopAndWait();
    recorder_.reset();
    if (!path_.isEmpty()) {
        QFile::remove(path_);
    }
}
