#pragma once

#include <QDialog>
#include <functional>

class CameraView;
class QImage;

// Takes one photo with the desktop's camera: the live preview with "拍照" and
// "取消", window-modal over its parent. The photo goes to `onPhoto` after the
// dialog closed; "取消" and a failing camera call nothing.
class CameraCaptureDialog : public QDialog {
    Q_OBJECT
public:
    static CameraCaptureDialog* present(QWidget* presenter, std::function<void(const QImage&)> onPhoto);

private:
    CameraCaptureDialog(QWidget* parent, std::function<void(const QImage&)> onPhoto);

    CameraView* camera_ = nullptr;
    std::function<void(const QImage&)> onPhoto_;
};
