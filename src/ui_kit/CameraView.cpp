/*
 * Drives a Qt capture session and shows its picture, switching a stacked layout between a live
 * page and a placeholder label. start() builds the camera and the photo capture and attaches them
 * to the session; stop() detaches and destroys them together with the recorder and its audio
 * input. Frames arrive in handleFrame() from the sink in use, go to the painted preview if there
 * is one, and then, at a limited rate, to the frame handler. Photo and recording callbacks wait in
 * the Session until their signal arrives, one of each kind at a time.
 */
#include "ui_kit/CameraView.h"

#include "ui_kit/FormStyle.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QCamera>
#include <QElapsedTimer>
#include <QImage>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaRecorder>
#include <QPainter>
#include <QStackedLayout>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

// The latest frame, scaled to fill the view and cropped, as a native preview does.
class PaintedPreview : public QWidget {
public:
    explicit PaintedPreview(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("cameraPaintedPreview"));
        // Tells Qt not to clear the background first; this holds as long as paintEvent() fills the
        // whole rectangle.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void show(const QImage& frame)
    {
        frame_ = frame;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (frame_.isNull()) {
            return;
        }
        // The frame grows until both sides cover the view, and the centred target may start at
        // negative coordinates. A 1920x1080 frame in a 400x400 view becomes about 711x400 and
        // starts at x = -156, so both sides are cropped equally.
        const QSizeF filled = QSizeF(frame_.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(QPointF((width() - filled.width()) / 2, (height() - filled.height()) / 2), filled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, frame_);
    }

private:
    QImage frame_;
};

} // namespace

// Owns the multimedia objects, while `capture` holds plain pointers to them. Anything attached to
// `capture` has to be detached before it is destroyed. `onPhoto` and `onRecorded` are emptied when
// they are used; `frameHandler` stays until it is replaced.
struct CameraView::Session {
    QMediaCaptureSession capture;
    std::unique_ptr<QCamera> camera;
    std::unique_ptr<QImageCapture> imageCapture;
    std::unique_ptr<QMediaRecorder> recorder;
    std::unique_ptr<QAudioInput> audio;
    std::function<void(const QImage&)> frameHandler;
    int frameIntervalMs = 100;
    QElapsedTimer sinceLastFrame;
    std::function<void(const QImage&)> onPhoto;
    std::function<void(const QString&)> onRecorded;
    std::unique_ptr<QVideoSink> ownSink;
};

CameraView::CameraView(QWidget* parent)
    : QWidget(parent)
    , session_(std::make_unique<Session>())
{
    preview_ = new QVideoWidget(this);
    preview_->setObjectName(QStringLiteral("cameraPreview"));
    placeholder_ = new QLabel(this);
    placeholder_->setObjectName(QStringLiteral("cameraPlaceholder"));
    placeholder_->setAlignment(Qt::AlignCenter);
    placeholder_->setWordWrap(true);
    placeholder_->setFont(FormStyle::font(16));
    placeholder_->setMargin(24);
    placeholder_->setStyleSheet(
        QStringLiteral("QLabel { background: black; color: rgba(255, 255, 255, 219); }"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(preview_);
    stack_->addWidget(placeholder_);
    showPlaceholder(true);

    session_->capture.setVideoOutput(preview_);
    connect(preview_->videoSink(), &QVideoSink::videoFrameChanged, this, &CameraView::handleFrame);
}

CameraView::~CameraView()
{
    stop();
    // Members die in reverse order, so ownSink would go before the capture session that still
    // points to it; the sink is detached first.
    if (session_->ownSink) {
        session_->capture.setVideoSink(nullptr);
    }
}

bool CameraView::hasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void CameraView::setPlaceholderText(const QString& text)
{
    placeholder_->setText(text);
}

QString CameraView::placeholderText() const
{
    return placeholder_->text();
}

bool CameraView::showsPlaceholder() const
{
    return stack_->currentWidget() == placeholder_;
}

void CameraView::showPlaceholder(bool shown)
{
    // The cast gives both branches the common type QWidget*, which the conditional operator needs.
    stack_->setCurrentWidget(shown ? static_cast<QWidget*>(placeholder_) : livePage());
}

QWidget* CameraView::livePage() const
{
    return paintedPreview_ ? paintedPreview_ : static_cast<QWidget*>(preview_);
}

void CameraView::setPaintsFrames(bool paints)
{
    if (paints == paintsFrames()) {
        return;
    }
    // Remembered because the live page is exchanged below; showPlaceholder() at the end then picks
    // the new live page or keeps the placeholder.
    const bool placeholderShown = showsPlaceholder();
    Session& s = *session_;
    if (paints) {
        paintedPreview_ = new PaintedPreview(this);
        stack_->addWidget(paintedPreview_);
        s.ownSink = std::make_unique<QVideoSink>();
        connect(s.ownSink.get(), &QVideoSink::videoFrameChanged, this, &CameraView::handleFrame);
        s.capture.setVideoSink(s.ownSink.get());
    } else {
        // The session moves back to the native preview before its own sink is destroyed.
        s.capture.setVideoOutput(preview_);
        s.ownSink.reset();
        delete paintedPreview_;
        paintedPreview_ = nullptr;
    }
    showPlaceholder(placeholderShown);
}

bool CameraView::paintsFrames() const
{
    return paintedPreview_ != nullptr;
}

QVideoSink* CameraView::videoSink() const
{
    return session_->ownSink ? session_->ownSink.get() : preview_->videoSink();
}

bool CameraView::start()
{
    if (isActive()) {
        return true;
    }
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        // A missing camera is reported by the return value and the placeholder alone;
        // errorOccurred() is not emitted here.
        showPlaceholder(true);
        return false;
    }
    Session& s = *session_;
    s.camera = std::make_unique<QCamera>(device);
    connect(s.camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString& detail) { cameraFailed(detail); });
    s.imageCapture = std::make_unique<QImageCapture>();
    connect(s.imageCapture.get(), &QImageCapture::imageCaptured, this, [this](int, const QImage& photo) {
        // The slot is emptied before the call, so the callback runs once and may itself ask for
        // another photo without its new callback being wiped.
        if (auto onPhoto = std::exchange(session_->onPhoto, {})) {
            onPhoto(photo);
        }
    });
    connect(s.imageCapture.get(), &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString& detail) {
                // Drops the waiting callback, so a failed capture cannot hand a later photo to it.
                session_->onPhoto = {};
                Q_EMIT errorOccurred(detail);
            });
    s.capture.setCamera(s.camera.get());
    s.capture.setImageCapture(s.imageCapture.get());
    showPlaceholder(false);
    s.camera->start();
    return true;
}

void CameraView::stop()
{
    Session& s = *session_;
    // The recorder is stopped ahead of the camera that feeds it.
    if (s.recorder) {
        s.recorder->stop();
    }
    if (s.camera) {
        s.camera->stop();
    }
    // The session lets go of its parts before they are destroyed below. With nothing started this
    // only clears empty pointers, so stop() may be called repeatedly.
    s.capture.setCamera(nullptr);
    s.capture.setImageCapture(nullptr);
    s.capture.setRecorder(nullptr);
    s.capture.setAudioInput(nullptr);
    s.recorder.reset();
    s.audio.reset();
    s.imageCapture.reset();
    s.camera.reset();
}

bool CameraView::isActive() const
{
    return session_->camera && session_->camera->isActive();
}

void CameraView::setFrameHandler(std::function<void(const QImage&)> handler, int minimumIntervalMs)
{
    session_->frameHandler = std::move(handler);
    // A negative interval counts as 0, which lets each valid frame through.
    session_->frameIntervalMs = qMax(0, minimumIntervalMs);
    // An invalid timer makes the next frame pass at once, whatever the previous handler received.
    session_->sinceLastFrame.invalidate();
}

void CameraView::handleFrame(const QVideoFrame& frame)
{
    Session& s = *session_;
    if (!frame.isValid()) {
        return;
    }
    QImage image;
    // Painting comes before the rate limit, so the preview stays smooth even if the handler is
    // called rarely. The converted image is kept for the handler.
    if (paintedPreview_) {
        image = frame.toImage();
        static_cast<PaintedPreview*>(paintedPreview_)->show(image);
    }
    if (!s.frameHandler) {
        return;
    }
    // With an interval of 100 ms and frames at 0, 33, 66, 99 and 132 ms, the handler gets those at
    // 0 and 132, because 99 is still too early.
    if (s.sinceLastFrame.isValid() && s.sinceLastFrame.elapsed() < s.frameIntervalMs) {
        return;
    }
    // Restarted before the conversion, so a frame that yields no image also uses up its interval.
    s.sinceLastFrame.start();
    if (image.isNull()) {
        image = frame.toImage();
    }
    if (!image.isNull()) {
        s.frameHandler(image);
    }
}

void CameraView::capturePhoto(std::function<void(const QImage&)> onPhoto)
{
    Session& s = *session_;
    // The error is emitted during this call, and onPhoto is neither stored nor called.
    if (!s.imageCapture || !s.imageCapture->isReadyForCapture()) {
        Q_EMIT errorOccurred(QStringLiteral("camera not ready"));
        return;
    }
    // Stored before capture() so that it is in place when the result arrives. A callback still
    // waiting is replaced.
    s.onPhoto = std::move(onPhoto);
    s.imageCapture->capture();
}

bool CameraView::startRecording(const QString& filePath)
{
    Session& s = *session_;
    if (!isActive()) {
        return false;
    }
    s.recorder = std::make_unique<QMediaRecorder>();
    // Without a microphone the recording simply has no sound.
    if (!QMediaDevices::audioInputs().isEmpty()) {
        s.audio = std::make_unique<QAudioInput>();
        s.capture.setAudioInput(s.audio.get());
    }
    s.capture.setRecorder(s.recorder.get());
    s.recorder->setQuality(QMediaRecorder::NormalQuality);
    s.recorder->setOutputLocation(QUrl::fromLocalFile(filePath));
    connect(s.recorder.get(), &QMediaRecorder::errorOccurred, this,
            [this](QMediaRecorder::Error, const QString& detail) { Q_EMIT errorOccurred(detail); });
    connect(s.recorder.get(), &QMediaRecorder::recorderStateChanged, this,
            [this](QMediaRecorder::RecorderState state) {
                // The signal also reports the start and pauses; the file counts as written only
                // once the recorder has stopped. The second test protects the access below when
                // the recorder is already gone.
                if (state != QMediaRecorder::StoppedState || !session_->recorder) {
                    return;
                }
                const QString written = session_->recorder->actualLocation().toLocalFile();
                // Without a callback from stopRecording() the end of the recording is reported to
                // nobody.
                if (auto onRecorded = std::exchange(session_->onRecorded, {})) {
                    onRecorded(written);
                }
            });
    s.recorder->record();
    return true;
}

void CameraView::stopRecording(std::function<void(const QString&)> onFinished)
{
    Session& s = *session_;
    // With no recording under way, onFinished is dropped without being called.
    if (!s.recorder || s.recorder->recorderState() == QMediaRecorder::StoppedState) {
        return;
    }
    // Stored first, because the state change may be signalled while stop() is still running.
    s.onRecorded = std::move(onFinished);
    s.recorder->stop();
}

bool CameraView::isRecording() const
{
    return session_->recorder && session_->recorder->recorderState() == QMediaRecorder::RecordingState;
}

void CameraView::cameraFailed(const QString& detail)
{
    // Switched before the signal, so a receiver already finds showsPlaceholder() true. The camera
    // object stays until stop() or the next start().
    showPlaceholder(true);
    Q_EMIT errorOccurred(detail);
}
