#pragma once

#include "ui_kit/ViewController.h"

#include <QImage>
#include <functional>

class CameraView;
class QPushButton;
class QTimer;

// The camera sheet of the editor: a photo, or a video of at most 180 s.
// The result reaches its callback after the sheet has closed.
class WorkLogCaptureViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int maxVideoSeconds = 180;

    explicit WorkLogCaptureViewController(bool video, QWidget* parent = nullptr);
    ~WorkLogCaptureViewController() override;

    std::function<void(const QImage& photo)> onPhoto;
    // The recording's temporary file; the callee removes it when done.
    std::function<void(const QString& path)> onVideo;

private:
    void shutterTap();
    void finishVideo();

    bool video_;
    CameraView* camera_ = nullptr;
    QPushButton* shutter_ = nullptr;
    QTimer* limit_ = nullptr;
    QString recordingPath_;
};
