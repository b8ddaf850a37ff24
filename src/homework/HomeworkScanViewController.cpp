/*
 * Marks students for one assignment by scanning their QR codes, with the status fixed when the
 * page is made. Texts from the live camera and from a chosen picture both enter handlePayload(),
 * which drops quick repeats, resolves the text against the loaded students and lets applyScan()
 * write the mark; flash() shows the outcome. Store notifications bring reloadStats(), which renews
 * the students, their shown names and the counter. The camera runs while the page is shown, except
 * while a picture is being picked.
 */
#include "homework/HomeworkScanViewController.h"

#include "homework/HomeworkScanCamera.h"
#include "homework/HomeworkStore.h"
#include "homework/ScanVeilView.h"
#include "homework/StudentQRCode.h"
#include "homework/StudentQRLookup.h"
#include "platform/Clock.h"
#include "platform/ImageDownscale.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "ui_kit/CameraView.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/FormStyle.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A code held before the camera is read over and over, so the same text is ignored for this long.
// A flash lasts 1100 + 250 = 1350 ms, just short of it, and is gone before the same code can raise
// the next one.
constexpr qint64 kRepeatMs = 1400;
constexpr int kFlashHoldMs = 1100;
constexpr int kFlashFadeMs = 250;
// Enough for a small code in a phone photo, far less than the photo itself.
constexpr int kPictureMaxSide = 4096;

const QString noCameraText = QStringLiteral("当前设备没有摄像头。请点右上角「图片」，识别打印出来的码。");
const QString cameraFailedText = QStringLiteral("无法打开摄像头。请点右上角「图片」识别打印的码。");

QString titleFor(HomeworkStatus status)
{
    switch (status) {
    case HomeworkStatus::Revise:
        return QStringLiteral("扫码记订正");
    case HomeworkStatus::Excellent:
        return QStringLiteral("扫码记优秀");
    // Any status other than these two scans as plain hand-in, the same split scanStatsText() makes
    // for the counter.
    default:
        return QStringLiteral("扫码收作业");
    }
}

QColor flashColor(HomeworkScanViewController::FlashKind kind)
{
    switch (kind) {
    case HomeworkScanViewController::FlashKind::Success:
        return QColor(22, 163, 74);
    case HomeworkScanViewController::FlashKind::Warning:
        return QColor(37, 99, 235);
    case HomeworkScanViewController::FlashKind::Error:
        // Leaves the switch for the red below, which also serves a value outside the cases.
        break;
    }
    return QColor(220, 38, 38);
}

QLabel* whiteLabel(const QString& objectName, int size, QFont::Weight weight, double alpha, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(FormStyle::font(size, weight));
    label->setAlignment(Qt::AlignCenter);
    // The style sheet takes alpha as 0 to 255: 0.86 becomes 219.
    label->setStyleSheet(QStringLiteral("QLabel { color: rgba(255, 255, 255, %1); background: transparent; }")
                             .arg(int(alpha * 255)));
    return label;
}

} // namespace

HomeworkScanViewController::HomeworkScanViewController(const HomeworkAssignment& assignment,
                                                       HomeworkStatus scanStatus, QWidget* parent)
    : ViewController(QStringLiteral("homeworkScan"), titleFor(scanStatus), parent)
    , assignment_(assignment)
    , scanStatus_(scanStatus)
{
    setLeftBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("完成"), QStringLiteral("scanDone"), [this] { closeTap(); })});
    setMainBarItem(QStringLiteral("scanDone"));
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("图片"), QStringLiteral("scanPicture"), [this] { pictureTap(); })});
    // Without this the black window colour set below would not be painted.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    // Comes before the rest because the hint, the counter and the camera all need the widgets it
    // creates.
    buildUI();
    hintLabel_->setText(QStringLiteral("对准本子上的码，扫到即") + HomeworkStatuses::title(scanStatus_));

    for (const QString& name : {StoreNotifications::homeworkDidChange, StoreNotifications::studentDataDidChange}) {
        NotificationCenter::shared().addObserver(name, this, [this](const QVariantMap&) { reloadStats(); });
    }
    reloadStats();
    prepareCamera();
}

HomeworkScanViewController::~HomeworkScanViewController()
{
    // The worker may still hold a frame; it is waited for before the view goes.
    delete camera_;
}

// Stacks three layers in one grid cell: the camera picture, the veil, and an overlay with the
// texts and the flash.
void HomeworkScanViewController::buildUI()
{
    previewHost_ = new CameraView(this);
    previewHost_->setObjectName(QStringLiteral("scanCamera"));
    previewHost_->setPaintsFrames(true);
    dimView_ = new ScanVeilView(this);

    auto* overlay = new QWidget(this);
    overlay->setObjectName(QStringLiteral("scanOverlay"));
    // Lets clicks pass through the overlay, which covers the whole page.
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    statsLabel_ = whiteLabel(QStringLiteral("scanStats"), 19, QFont::DemiBold, 1.0, overlay);
    hintLabel_ = whiteLabel(QStringLiteral("scanHint"), 14, QFont::Normal, 0.86, overlay);
    hintLabel_->setWordWrap(true);

    flashView_ = new QWidget(overlay);
    flashView_->setObjectName(QStringLiteral("scanFlash"));
    flashView_->setAttribute(Qt::WA_StyledBackground);
    flashTitle_ = whiteLabel(QStringLiteral("scanFlashTitle"), 29, QFont::Bold, 1.0, flashView_);
    flashSubtitle_ = whiteLabel(QStringLiteral("scanFlashSubtitle"), 16, QFont::Medium, 0.9, flashView_);
    auto* flashColumn = new QVBoxLayout(flashView_);
    flashColumn->setContentsMargins(28, 16, 28, 16);
    flashColumn->setSpacing(6);
    flashColumn->addWidget(flashTitle_);
    flashColumn->addWidget(flashSubtitle_);
    // One effect on the flash box fades its background and both labels together.
    flashOpacity_ = new QGraphicsOpacityEffect(flashView_);
    flashOpacity_->setOpacity(1);
    flashView_->setGraphicsEffect(flashOpacity_);
    flashView_->hide();
    flashHold_ = new QTimer(this);
    flashHold_->setSingleShot(true);
    flashHold_->setInterval(kFlashHoldMs);
    flashFade_ = new QPropertyAnimation(flashOpacity_, "opacity", this);
    flashFade_->setDuration(kFlashFadeMs);
    flashFade_->setEasingCurve(QEasingCurve::InQuad);
    flashFade_->setEndValue(0.0);
    // When the hold time is over, fades from full opacity to the end value of 0.
    connect(flashHold_, &QTimer::timeout, flashFade_, [this] {
        flashFade_->setStartValue(1.0);
        flashFade_->start();
    });
    // Hides the box first and then restores its opacity, so it does not reappear for a moment and
    // the next flash starts fully visible.
    connect(flashFade_, &QPropertyAnimation::finished, this, [this] {
        flashView_->hide();
        flashOpacity_->setOpacity(1);
    });

    auto* overlayColumn = new QVBoxLayout(overlay);
    overlayColumn->setContentsMargins(16, 16, 16, 28);
    overlayColumn->setSpacing(6);
    overlayColumn->addWidget(statsLabel_);
    overlayColumn->addWidget(hintLabel_);
    overlayColumn->addStretch(1);
    auto* flashRow = new QHBoxLayout;
    flashRow->setContentsMargins(8, 0, 8, 0);
    flashRow->addStretch(1);
    flashRow->addWidget(flashView_);
    flashRow->addStretch(1);
    overlayColumn->addLayout(flashRow);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(previewHost_, 0, 0);
    layout->addWidget(dimView_, 0, 0);
    layout->addWidget(overlay, 0, 0);
    // The raise order fixes the stacking: the veil above the picture, then the overlay above the
    // veil.
    dimView_->raise();
    overlay->raise();
}

void HomeworkScanViewController::prepareCamera()
{
    // Made without a parent, so its lifetime is the destructor's job: it has to go before Qt
    // deletes the child widgets, among them the view it uses.
    camera_ = new HomeworkScanCamera(previewHost_);
    connect(camera_, &HomeworkScanCamera::codeRead, this, &HomeworkScanViewController::handlePayload);
    connect(previewHost_, &CameraView::errorOccurred, this, [this] { showCameraUnavailable(cameraFailedText); });
    // The page stays usable without a camera, as pictures can still be read.
    if (!CameraView::hasCamera()) {
        showCameraUnavailable(noCameraText);
    }
}

void HomeworkScanViewController::showCameraUnavailable(const QString& message)
{
    previewHost_->setPlaceholderText(message);
    // The veil would otherwise lie over the message.
    dimView_->hide();
}

// Relies on the constructor having made camera_. Starting here rather than there means the camera
// runs again each time the page comes back.
void HomeworkScanViewController::viewWillAppear()
{
    if (!camera_->start()) {
        showCameraUnavailable(noCameraText);
    }
}

void HomeworkScanViewController::viewWillDisappear()
{
    camera_->stop();
}

// students_ serves three purposes: matching scanned codes, choosing the names to show and giving
// the counter its total. An unreadable list is treated as empty, so the total falls to 0.
void HomeworkScanViewController::reloadStats()
{
    try {
        students_ = StudentStore::shared().list();
    } catch (const KivoraError&) {
        students_.clear();
    }
    names_ = StudentShownName(students_);
    statsLabel_->setText(scanStatsText());
}

QString HomeworkScanViewController::scanStatsText() const
{
    const int total = int(students_.size());
    // Stands if the statistics cannot be read: the full class with nobody marked.
    HomeworkStats stats{total, 0, 0, 0, 0};
    try {
        stats = HomeworkStore::shared().stats(assignment_.localId, total);
    } catch (const KivoraError&) {
    }
    switch (scanStatus_) {
    case HomeworkStatus::Excellent:
        return QStringLiteral("优秀 %1").arg(stats.excellent);
    case HomeworkStatus::Revise:
        return QStringLiteral("订正 %1").arg(stats.revise);
    default:
        // Handed in means not missing: 40 students with 3 missing give 37/40. qMax keeps the count
        // at 0 should more be missing than the class has students.
        return QStringLiteral("已交 %1/%2").arg(qMax(0, stats.total - stats.missing)).arg(stats.total);
    }
}

// Runs on the main thread for both sources, since it touches widgets and students_.
void HomeworkScanViewController::handlePayload(const QString& text)
{
    const qint64 now = Clock::nowMs();
    // Only the text accepted last is held back, and an ignored repeat does not move the time. Read
    // without pause from 0 ms on, a code is let through again at about 1400 ms and 2800 ms, while
    // a different code passes at once.
    if (text == lastPayload_ && now - lastScanAtMs_ < kRepeatMs) {
        return;
    }
    // Noted before the text is resolved, so an unknown code held before the camera does not raise
    // its error on every frame either.
    lastPayload_ = text;
    lastScanAtMs_ = now;
    // Drops a text that arrives while an earlier one is still being handled further up the call
    // stack.
    if (isHandling_) {
        return;
    }
    isHandling_ = true;
    const StudentQRLookup::Result result = StudentQRLookup::resolve(text, students_);
    switch (result.kind) {
    case StudentQRLookup::Result::Kind::Student:
        applyScan(result.student);
        break;
    case StudentQRLookup::Result::Kind::Invalid:
        flash(QStringLiteral("无法识别"), QStringLiteral("请对准本班学生的二维码"), FlashKind::Error);
        break;
    // Both cases get the same message: the code was understood but belongs to nobody in the loaded
    // class.
    case StudentQRLookup::Result::Kind::OtherClass:
    case StudentQRLookup::Result::Kind::NotInClass:
        flash(QStringLiteral("不是本班学生"), QStringLiteral("换班或删除后旧码会失效"), FlashKind::Error);
        break;
    }
    isHandling_ = false;
}

// The store's result tells a new mark from one already there, and the latter is shown as a
// warning, not an error. The counter is not touched here; the observers set up in the constructor
// refresh it.
void HomeworkScanViewController::applyScan(const StudentListItem& student)
{
    try {
        const bool changed =
            HomeworkStore::shared().markStatusByScan(assignment_.localId, student.localId, scanStatus_);
        if (changed) {
            flash(names_.of(student), HomeworkStatuses::title(scanStatus_), FlashKind::Success);
        } else {
            flash(names_.of(student), QStringLiteral("已登记"), FlashKind::Warning);
        }
    } catch (const KivoraError& error) {
        flash(QStringLiteral("无法记录"), error.userMessage(), FlashKind::Error);
    }
}

void HomeworkScanViewController::flash(const QString& name, const QString& detail, FlashKind kind)
{
    flashTitle_->setText(name);
    flashSubtitle_->setText(detail);
    QColor color = flashColor(kind);
    // Slightly see-through: 0.92 comes back from alpha() as 235 of 255.
    color.setAlphaF(0.92);
    flashView_->setStyleSheet(QStringLiteral("#scanFlash { background: rgba(%1, %2, %3, %4); border-radius: 14px; }")
                                  .arg(color.red())
                                  .arg(color.green())
                                  .arg(color.blue())
                                  .arg(color.alpha()));
    flashView_->setProperty("flashKind", int(kind));
    // Sounds for a new mark only, so the user can hear that it counted without looking; repeats
    // and errors stay silent.
    if (kind == FlashKind::Success) {
        QApplication::beep();
    }
    // A fade stopped halfway does not emit finished(), so the old flash cannot hide the new one.
    // The opacity it had reached must be reset here for the same reason.
    flashFade_->stop();
    flashOpacity_->setOpacity(1);
    flashView_->show();
    // Restarts a running hold: a message that arrives 800 ms into the last one still gets its full
    // 1100 ms.
    flashHold_->start();
}

void HomeworkScanViewController::closeTap()
{
    // Stopped before the sheet is dismissed, so that no further frame is taken while it closes.
    camera_->stop();
    DesktopSheetPresenter::dismissSheet(this);
}

// The camera pauses during the choice so that a code in view is not marked behind the dialog. Both
// callbacks, for a chosen file and for none, start it again, and both check that the page still
// exists.
void HomeworkScanViewController::pictureTap()
{
    camera_->stop();
    QPointer<HomeworkScanViewController> self(this);
    FilePicker::pickOne(
        this, FilePicker::Kind::Images,
        [self](FilePicker::Handle file) {
            if (self) {
                self->camera_->start();
                self->readPicture(file->path());
            }
        },
        [self] {
            if (self) {
                self->camera_->start();
            }
        });
}

// Every outcome ends in a flash or in handlePayload(), where a picture's code is subject to the
// same repeat rule as a live one.
void HomeworkScanViewController::readPicture(const QString& path)
{
    const QImage picture = ImageDownscale::read(path, kPictureMaxSide);
    if (picture.isNull()) {
        flash(QStringLiteral("没有认出码"), ImageDownscale::whyUnreadable(path), FlashKind::Error);
        return;
    }
    const QStringList texts = StudentQRImage::payloads(picture);
    // A picture must hold exactly one code. The live camera takes the first text of a frame, but
    // here several codes are refused, so no student is marked by chance.
    if (texts.size() == 1) {
        handlePayload(texts.first());
    } else if (texts.isEmpty()) {
        flash(QStringLiteral("没有认出码"), QStringLiteral("请拍清晰的单人二维码"), FlashKind::Error);
    } else {
        flash(QStringLiteral("识别到多个码"), QStringLiteral("请对准一个人的码再选"), FlashKind::Error);
    }
}
