#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QImage;
class QLabel;
class QStackedLayout;
class QVideoFrame;
class QVideoSink;
class QVideoWidget;

// The camera of the desktop (Qt Multimedia): a live preview, frames for a
// scanner, photos and video recordings. Without a camera, or after the camera
// failed, it shows a placeholder text that the screen sets.
class CameraView : public QWidget {
    Q_OBJECT
public:
    explicit CameraView(QWidget* parent = nullptr);
    ~CameraView() override;

    // The desktop has at least one camera.
    static bool hasCamera();

    // Shown instead of the preview when there is no working camera.
    void setPlaceholderText(const QString& text);
    QString placeholderText() const;
    bool showsPlaceholder() const;

    // Starts the default camera; false (and the placeholder) without one.
    bool start();
    void stop();
    bool isActive() const;

    // Frames of the preview reach `handler` on the main thread, at most one
    // every `minimumIntervalMs`; heavy work on them belongs on a worker thread.
    void setFrameHandler(std::function<void(const QImage& frame)> handler, int minimumIntervalMs = 100);

    // Takes a photo; `onPhoto` gets it on the main thread. A failure comes as errorOccurred().
    void capturePhoto(std::function<void(const QImage& photo)> onPhoto);

    // Records video (and sound, when there is a microphone) into `filePath`.
    // False when the camera is not running.
    bool startRecording(const QString& filePath);
    // `onFinished` gets the written file once the recording is closed.
    void stopRecording(std::function<void(const QString& filePath)> onFinished);
    bool isRecording() const;

    // The preview, also the frames' source unless the view paints the frames.
    QVideoWidget* preview() const { return preview_; }

    // Paints the frames itself instead of showing the native video surface,
    // which covers any widget laid over it; a scanner's veil and banners stay
    // visible. Set before start().
    void setPaintsFrames(bool paints);
    bool paintsFrames() const;
    // Where the frames arrive: the preview's sink, or the view's own.
    QVideoSink* videoSink() const;

Q_SIGNALS:
    // The camera, a photo or a recording failed; `detail` is the system's
    // explanation, for logs. A camera failure also shows the placeholder.
    void errorOccurred(const QString& detail);

private:
    struct Session;

    void handleFrame(const QVideoFrame& frame);
    QWidget* livePage() const;
    void showPlaceholder(bool shown);
    void cameraFailed(const QString& detail);

    std::unique_ptr<Session> session_;
    QStackedLayout* stack_ = nullptr;
    QVideoWidget* preview_ = nullptr;
    QLabel* placeholder_ = nullptr;
    QWidget* paintedPreview_ = nullptr;
};
