#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <atomic>

class CameraView;

// The scanner's camera: starts and stops the camera view and reads QR codes
// from its frames on one worker thread, one frame at a time. A frame that
// comes while the worker still reads the last one is dropped, never queued.
// The first text found in a frame comes back by codeRead() on the main thread.
class HomeworkScanCamera : public QObject {
    Q_OBJECT
public:
    explicit HomeworkScanCamera(CameraView* view, QObject* parent = nullptr);
    // Stops the camera and waits for the worker.
    ~HomeworkScanCamera() override;

    // False when the desktop has no camera or it cannot be started.
    bool start();
    void stop();
    bool wantsRunning() const { return wantsRunning_.load(); }

    // Hands a frame to the reader; false when it was dropped (the reader is
    // busy or the camera is stopped).
    bool submitFrame(const QImage& frame);

Q_SIGNALS:
    void codeRead(const QString& text);

private:
    void read(const QImage& frame);

    QPointer<CameraView> view_;
    QThreadPool reader_;
    std::atomic<bool> wantsRunning_{false};
    std::atomic<bool> busy_{false};
};
