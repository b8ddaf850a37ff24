/*
 * Runs a one-shot photo dialog: present() builds it, opens it and starts the camera, and the shoot
 * button asks CameraView for a picture. The photo travels back through a lambda that stops the
 * camera, closes the dialog and then calls the stored callback. Closing deletes the dialog, so a
 * caller should not count on the returned pointer after that.
 */
#include "ui_kit/CameraCaptureDialog.h"

#include "ui_kit/CameraView.h"
#include "ui_kit/FocusKeeper.h"
#include "ui_kit/ModalPlacement.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

CameraCaptureDialog* CameraCaptureDialog::present(QWidget* presenter, std::function<void(const QImage&)> onPhoto)
{
    auto* dialog = new CameraCaptureDialog(presenter ? presenter->window() : nullptr, std::move(onPhoto));
    dialog->open();
    dialog->camera_->start();
    return dialog;
}

CameraCaptureDialog::CameraCaptureDialog(QWidget* parent, std::function<void(const QImage&)> onPhoto)
    : QDialog(parent)
    , onPhoto_(std::move(onPhoto))
{
    setObjectName(QStringLiteral("cameraCapture"));
    setWindowTitle(QStringLiteral("拍照"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(ModalPlacement::fitted(QSize(720, 560), parent));
    ModalPlacement::attach(this);
    FocusKeeper::keepFor(this, parent);
    camera_ = new CameraView(this);
    camera_->setPlaceholderText(QStringLiteral("无法打开摄像头"));
    auto* shoot = new QPushButton(QStringLiteral("拍照"), this);
    shoot->setObjectName(QStringLiteral("cameraShootButton"));
    shoot->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cameraCancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(shoot);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(camera_, 1);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(shoot, &QPushButton::clicked, this, [this, shoot] {
        // Off from the first click, because a second capturePhoto() would replace the callback
        // that is still waiting.
        shoot->setEnabled(false);
        QPointer<CameraCaptureDialog> self(this);
        camera_->capturePhoto([self](const QImage& photo) {
            if (!self) {
                return;
            }
            // Copied to a local, so the call below needs nothing from a dialog that is already
            // closed.
            const auto onPhoto = self->onPhoto_;
            self->camera_->stop();
            self->accept();
            // A null image still closes the dialog, but the callback is not called.
            if (onPhoto && !photo.isNull()) {
                onPhoto(photo);
            }
        });
    });
    connect(camera_, &CameraView::errorOccurred, this, [shoot] { shoot->setEnabled(false); });
    // accept() does not emit rejected(), which is why the photo path above stops the camera
    // itself.
    connect(this, &QDialog::rejected, camera_, &CameraView::stop);
}
