/*
 * Runs the voice-memo side of the attachment card as a toggle: one tap starts recording, a later
 * one ends it. Starting goes through the room check and the microphone permission before a
 * recorder exists. A non-null recorder_ is what marks a recording as running, with its temporary
 * path and start time kept beside it. Stopping either discards the temporary file or reads it into
 * the media store and appends the result as an attachment.
 */
#include "worklog/WorkLogAttachmentCard.h"

#include "platform/AudioMemoRecorder.h"
#include "platform/Clock.h"
#include "platform/DevicePermission.h"
#include "platform/KivoraError.h"
#include "ui_kit/SimpleAlert.h"
#include "worklog/WorkLogMediaLimits.h"
#include "worklog/WorkLogMediaStore.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>

namespace {

// A second tap this soon after the start does not end the recording.
constexpr qint64 kMinimumRecordingMs = 800;

} // namespace

void WorkLogAttachmentCard::audioToggleTap()
{
    if (!recorder_) {
        beginAudioRecord();
        return;
    }
    // With the 800 ms minimum, a tap 500 ms after the start is ignored, while one at exactly 800
    // ms stops the recording.
    if (recordStartedAtMs_ && Clock::nowMs() - *recordStartedAtMs_ < kMinimumRecordingMs) {
        return;
    }
    stopRecorder(false);
}

void WorkLogAttachmentCard::beginAudioRecord()
{
    if (refuseWhenFull(WorkLogMediaKind::Audio)) {
        return;
    }
    // The permission answer may come after the card is gone, so the callback holds a guarded
    // pointer instead of this.
    QPointer<WorkLogAttachmentCard> self(this);
    DevicePermission::microphone([self](bool granted) {
        if (!self) {
            return;
        }
        if (granted) {
            self->startAudioRecorder();
        } else {
            SimpleAlert::present(self->presenter(), QStringLiteral("无法录音"),
                                 QStringLiteral("请到「设置」中允许麦克风。"));
        }
    });
}

void WorkLogAttachmentCard::startAudioRecorder()
{
    stopPlayback();
    std::unique_ptr<AudioMemoRecorder> recorder = AudioMemoRecorder::make();
    const QString path = AudioMemoRecorder::newTemporaryPath();
    if (!recorder->start(path)) {
        SimpleAlert::present(presenter(), QStringLiteral("无法录音"), recorder->errorText());
        return;
    }
    // The members are set only once the start has succeeded, so after a failed start recorder_ is
    // still null and the next tap tries again.
    recorder_ = std::move(recorder);
    recordingPath_ = path;
    recordStartedAtMs_ = Clock::nowMs();
    setRecordingLook(true);
}

void WorkLogAttachmentCard::stopRecorder(bool cancel)
{
    // Moving the recorder out leaves recorder_ null before anything else runs, so a nested call
    // finds nothing to stop. With no recording running, the call just resets the state, which lets
    // the editor call it freely.
    if (std::unique_ptr<AudioMemoRecorder> recorder = std::move(recorder_)) {
        const QString path = recordingPath_;
        // The length is taken before the recorder stops, so the time spent stopping and saving is
        // not counted.
        const std::optional<qint64> length =
            recordStartedAtMs_ ? std::optional(Clock::nowMs() - *recordStartedAtMs_) : std::nullopt;
        if (cancel) {
            recorder->cancel();
            QFile::remove(path);
        } else {
            keepRecording(*recorder, path, length);
        }
    }
    recordingPath_.clear();
    recordStartedAtMs_.reset();
    setRecordingLook(false);
}

void WorkLogAttachmentCard::keepRecording(AudioMemoRecorder& recorder, const QString& path,
                                          std::optional<qint64> lengthMs)
{
    const auto fail = [this](const QString& message) {
        SimpleAlert::present(presenter(), QStringLiteral("无法保存语音"), message);
    };
    if (!recorder.stop()) {
        QFile::remove(path);
        fail(recorder.errorText());
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QFile::remove(path);
        fail(QStringLiteral("无法读取录音文件"));
        return;
    }
    const QByteArray data = file.readAll();
    file.close();
    // The audio is already in memory here, so the temporary file goes before the store is tried
    // and a failing save leaves none behind. If it can't be removed, the memo is not attached.
    if (!QFile::remove(path)) {
        fail(QStringLiteral("无法清理录音临时文件"));
        return;
    }
    try {
        append({WorkLogMediaStore::saveAudio(data, ownerId_, recordId_, lengthMs)});
    } catch (const KivoraError& error) {
        fail(error.userMessage());
    }
}
