#pragma once

#include "storage/StudentListItem.h"
#include "ui_kit/ViewController.h"

#include <QImage>

class FittedImageView;

// One student's QR card, large, with how to use it and "分享".
class StudentQRViewController : public ViewController {
    Q_OBJECT
public:
    explicit StudentQRViewController(const StudentListItem& student, QWidget* parent = nullptr);

    const QImage& cardImage() const { return cardImage_; }

    void viewWillAppear() override;

private:
    void reloadCard();
    void shareTap();

    StudentListItem student_;
    QImage cardImage_;
    FittedImageView* imageView_ = nullptr;
    bool loaded_ = false;
};
