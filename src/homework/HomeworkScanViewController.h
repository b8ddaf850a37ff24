#pragma once

#include "homework/HomeworkAssignment.h"
#include "homework/HomeworkStatus.h"
#include "storage/StudentListItem.h"
#include "storage/StudentShownName.h"
#include "ui_kit/ViewController.h"

#include <QList>

class CameraView;
class HomeworkScanCamera;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QTimer;
class ScanVeilView;

// Records one status for many students in a row by reading the QR sticker
// of each exercise book with the camera, or from a picture of one sticker.
// Each student code of the class writes the status and flashes the name; a
// code read again within 1.4 s is ignored.
class HomeworkScanViewController : public ViewController {
    Q_OBJECT
public:
    enum class FlashKind { Success, Warning, Error };

    HomeworkScanViewController(const HomeworkAssignment& assignment, HomeworkStatus scanStatus,
                               QWidget* parent = nullptr);
    ~HomeworkScanViewController() override;

    HomeworkScanCamera* camera() const { return camera_; }
    // A text read by the camera or from a picture.
    void handlePayload(const QString& text);

    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void buildUI();
    void prepareCamera();
    void showCameraUnavailable(const QString& message);
    void reloadStats();
    QString scanStatsText() const;
    void applyScan(const StudentListItem& student);
    void flash(const QString& name, const QString& detail, FlashKind kind);
    void closeTap();
    void pictureTap();
    void readPicture(const QString& path);

    HomeworkAssignment assignment_;
    HomeworkStatus scanStatus_;
    QList<StudentListItem> students_;
    StudentShownName names_;
    QString lastPayload_;
    qint64 lastScanAtMs_ = 0;
    bool isHandling_ = false;

    CameraView* previewHost_ = nullptr;
    HomeworkScanCamera* camera_ = nullptr;
    ScanVeilView* dimView_ = nullptr;
    QLabel* statsLabel_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    QWidget* flashView_ = nullptr;
    QLabel* flashTitle_ = nullptr;
    QLabel* flashSubtitle_ = nullptr;
    QGraphicsOpacityEffect* flashOpacity_ = nullptr;
    QTimer* flashHold_ = nullptr;
    QPropertyAnimation* flashFade_ = nullptr;
};
