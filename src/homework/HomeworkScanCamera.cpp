/*
 * Reads QR codes from camera frames away from the main thread. Frames come from the view's handler
 * into submitFrame(), which passes one at a time to read() on the worker. busy_ is taken in
 * submitFrame() and released at the end of read(); wantsRunning_ is checked at both ends, so a
 * frame still being read when stop() is called normally reports nothing.
 */
#include "homework/HomeworkScanCamera.h"

#include "homework/StudentQRCode.h"
#include "ui_kit/CameraView.h"

namespace {

// Frames reach the scanner at most this often; the reader drops the rest.
constexpr int kFrameIntervalMs = 80;

} // namespace

HomeworkScanCamera::HomeworkScanCamera(CameraView* view, QObject* parent)
    : QObject(parent)
    , view_(view)
{
    reader_.setMaxThreadCount(1);
    view_->setFrameHandler([this](const QImage& frame) { submitFrame(frame); }, kFrameIntervalMs);
}

HomeworkScanCamera::~HomeworkScanCamera()
{
    stop();
    // The handler captures `this`, so it is removed before the wait; no new frame can then follow
    // the last one.
    if (view_) {
        view_->setFrameHandler({});
    }
    reader_.waitForDone();
}

bool HomeworkScanCamera::start()
{
    wantsRunning_ = true;
    return view_ && view_->start();
}

void HomeworkScanCamera::stop()
{
    wantsRunning_ = false;
    if (view_) {
        view_->stop();
    }
}

bool HomeworkScanCamera::submitFrame(const QImage& frame)
{
    if (!wantsRunning_ || frame.isNull()) {
        return false;
    }
    bool idle = false;
    // Tests and claims the worker in one atomic step.
    if (!busy_.compare_exchange_strong(idle, true)) {
        return false;
    }
    reader_.start([this, frame] { read(frame); });
    return true;
}

void HomeworkScanCamera::read(const QImage& frame)
{
    const QStringList texts = StudentQRImage::payloads(frame.convertToFormat(QImage::Format_Grayscale8));
    if (wantsRunning_ && !texts.isEmpty()) {
        // Emitted on the worker thread; a default connection to an object of the main thread is
        // queued there.
        Q_EMIT codeRead(texts.first());
    }
    busy_ = false;
}
