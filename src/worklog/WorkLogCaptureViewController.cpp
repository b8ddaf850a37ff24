/*
 * Shows the camera in a sheet and hands back one photo or one recorded video. In photo mode the
 * shutter captures at once; in video mode it starts a recording, and a second tap or the time
 * limit ends it through finishVideo. Either result is delivered in the completion of the sheet's
 * dismissal, using a callback copied from the controller beforehand. A recording that nobody will
 * receive has its temporary file deleted.
 */
#include "worklog/WorkLogCaptureViewController.h"

#include "platform/AppPaths.h"
#include "ui_kit/CameraView.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/SimpleAlert.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

WorkLogCaptureViewController::WorkLogCaptureViewController(bool video, QWidget* parent)
    : ViewController(QStringLiteral("workLogCapture"),
                     video ? QStringLiteral("拍摄视频") : QStringLiteral("拍照"), parent)
    , video_(video)
{
    setLeftBarButtonItems({BarButtonItem::withText(QStringLiteral("取消"), QStringLiteral("workLogCaptureCancel"),
                                                   [this] { DesktopSheetPresenter::dismissSheet(this); })});
    camera_ = new CameraView(this);
    camera_->setPlaceholderText(QStringLiteral("没有可用的摄像头"));
    shutter_ = new QPushButton(video ? QStringLiteral("开始录制") : QStringLiteral("拍照"), this);
    shutter_->setObjectName(QStringLiteral("workLogCaptureShutter"));
    shutter_->setFixedHeight(44);
    connect(shutter_, &QPushButton::clicked, this, [this] { shutterTap(); });
    limit_ = new QTimer(this);
    limit_->setSingleShot(true);
    // The timer counts milliseconds: 180 s becomes 180000. It is single-shot and started anew with
    // each recording.
    limit_->setInterval(maxVideoSeconds * 1000);
    connect(limit_, &QTimer::timeout, this, [this] { finishVideo(); });
    connect(camera_, &CameraView::errorOccurred, this, [this](const QString&) {
        SimpleAlert::present(this, QStringLiteral("无法使用摄像头"), QStringLiteral("摄像头没有响应，请稍后再试。"));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(camera_, 1);
    layout->addWidget(shutter_);
    camera_->start();
}

WorkLogCaptureViewController::~WorkLogCaptureViewController()
{
    // Closing the sheet mid-recording drops the video. The callback captures a copy of the path
    // and not this, since it may run after the controller is destroyed. camera_ is a child widget,
    // so it still exists while this body runs.
    if (camera_->isRecording()) {
        const QString path = recordingPath_;
        camera_->stopRecording([path](const QString&) { QFile::remove(path); });
    }
    camera_->stop();
}

void WorkLogCaptureViewController::shutterTap()
{
    QPointer<WorkLogCaptureViewController> self(this);
    if (!video_) {
        camera_->capturePhoto([self](const QImage& photo) {
            if (!self) {
                return;
            }
            // The callback is copied out because the controller may no longer exist when the
            // dismissal completes.
            auto done = self->onPhoto;
            DesktopSheetPresenter::dismissSheet(self, [done, photo] {
                if (done) {
                    done(photo);
                }
            });
        });
        return;
    }
    if (camera_->isRecording()) {
        finishVideo();
        return;
    }
    recordingPath_ = AppPaths::temporaryDirectory() + QStringLiteral("/worklog_video_") +
                     QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".mp4");
    // The label and the limit change only if recording really began; otherwise the button keeps
    // its start text and can be tapped again.
    if (camera_->startRecording(recordingPath_)) {
        shutter_->setText(QStringLiteral("停止录制"));
        limit_->start();
    }
}

void WorkLogCaptureViewController::finishVideo()
{
    // Stopping the timer keeps a manual stop from being followed by a second call at the limit.
    // The disabled shutter blocks further taps while the recording is being closed.
    limit_->stop();
    shutter_->setEnabled(false);
    QPointer<WorkLogCaptureViewController> self(this);
    camera_->stopRecording([self](const QString& path) {
        if (!self) {
            QFile::remove(path);
            return;
        }
        auto done = self->onVideo;
        DesktopSheetPresenter::dismissSheet(self, [done, path] {
            if (done) {
                done(path);
            } else {
                // Without a receiver nobody else would remove the temporary file.
                QFile::remove(path);
            }
        });
    });
}
