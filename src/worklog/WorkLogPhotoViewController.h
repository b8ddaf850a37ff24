#pragma once

#include "ui_kit/ViewController.h"

#include <QImage>

class QLabel;

// "照片": one photo on black, fitted to the screen.
class WorkLogPhotoViewController : public ViewController {
    Q_OBJECT
public:
    explicit WorkLogPhotoViewController(const QImage& photo, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage photo_;
    QLabel* view_ = nullptr;
};
