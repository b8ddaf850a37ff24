/*
 * Shows one photo as large as fits without cropping, scaling anew from the full image on each
 * resize so that repeated resizes lose no detail.
 */
#include "worklog/WorkLogPhotoViewController.h"

#include <QLabel>
#include <QVBoxLayout>

WorkLogPhotoViewController::WorkLogPhotoViewController(const QImage& photo, QWidget* parent)
    : ViewController(QStringLiteral("workLogPhoto"), QStringLiteral("照片"), parent)
    , photo_(photo)
{
    setStyleSheet(QStringLiteral("#workLogPhoto { background: black; }"));
    setAttribute(Qt::WA_StyledBackground);
    view_ = new QLabel(this);
    view_->setAlignment(Qt::AlignCenter);
    // Without this the label's minimum would follow its pixmap, and the view could not shrink
    // below the last fitted photo.
    view_->setMinimumSize(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

void WorkLogPhotoViewController::resizeEvent(QResizeEvent* event)
{
    ViewController::resizeEvent(event);
    const qreal ratio = devicePixelRatioF();
    QPixmap fitted = QPixmap::fromImage(
        photo_.scaled(view_->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // At ratio 2 a label 400 wide gets up to 800 pixels, drawn at 400.
    fitted.setDevicePixelRatio(ratio);
    view_->setPixmap(fitted);
}
