/*
 * Shows the class's code sheets as previews under a size slider and exports them as PDF or images.
 * The first appearance loads the sorted students and makes their codes; after that a size change
 * only redraws pages from those codes. Rendering runs on a pool thread and hands its result back
 * to the main thread, where a generation counter drops outdated results. The preview list also
 * decides whether export is allowed, and exports work on copies of the same students, codes and
 * side.
 */
#include "homework/StudentQRRosterViewController.h"

#include "homework/CenteredRow.h"
#include "homework/FittedImageView.h"
#include "homework/StudentQRPrintPref.h"
#include "homework/StudentQRSheetLayout.h"
#include "platform/KivoraError.h"
#include "storage/StudentRosterSort.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/BackgroundTask.h"
#include "ui_kit/ClearLayout.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ShareSheet.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// How long the slider must rest before the pages are drawn again.
constexpr int kRestMs = 120;
constexpr int kPreviewMaxWidth = 420;
// Previews are kept at twice their largest shown width, not at print size.
constexpr int kPreviewPixels = 2 * kPreviewMaxWidth;

QString sideText(double sideCM)
{
    return QString::asprintf("%.1f", sideCM);
}

// Called on the pool thread, so scaling does not hold up the slider; a 1190-pixel page comes down
// to 840.
QList<QImage> previewsOf(const QList<QImage>& pages)
{
    QList<QImage> previews;
    for (const QImage& page : pages) {
        previews.append(page.scaledToWidth(kPreviewPixels, Qt::SmoothTransformation));
    }
    return previews;
}

} // namespace

StudentQRRosterViewController::StudentQRRosterViewController(QWidget* parent)
    : ViewController(QStringLiteral("studentQRRoster"), QStringLiteral("班级二维码"), parent)
    , sideCM_(StudentQRPrintPref::sideCM())
{
    // Runs before the panel exists, which is why setExportsEnabled tests pdfButton_.
    setExportsEnabled(false);

    reloadWork_ = new QTimer(this);
    // Starting a running timer begins its wait anew, so a burst of changes ends in one render.
    reloadWork_->setSingleShot(true);
    reloadWork_->setInterval(kRestMs);
    connect(reloadWork_, &QTimer::timeout, this, [this] { renderPages(); });

    // Made before the preview it stands above, Tab reaches it first.
    QWidget* sizePanel = buildSizePanel();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("qrPreviewScroll"));
    auto* content = new QWidget(scroll);
    AppTheme::followBackground(content, AppTheme::Colors::background());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel* hint = FormStyle::label(
        QStringLiteral("下面是 A4 预览。虚线格可剪开。导出 PDF 后打印，码的边长按上面设置的厘米打印。"), 14,
        QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("qrPreviewHint"), content);
    hint->setWordWrap(true);
    hint->setContentsMargins(16, 10, 16, 8);
    column->addWidget(hint);
    previewsLayout_ = new QVBoxLayout;
    previewsLayout_->setSpacing(0);
    column->addLayout(previewsLayout_);
    column->addStretch(1);
    AppLayout::pinDesktopReadableWidth(scroll, content);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sizePanel);
    layout->addWidget(scroll, 1);
    refreshSizeLabels();
}

QWidget* StudentQRRosterViewController::buildSizePanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("qrSizePanel"));
    AppTheme::followBackground(panel, AppTheme::Colors::card());
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 12, 16, 10);
    column->setSpacing(0);

    sizeLabel_ = FormStyle::label(QString(), 16, QFont::DemiBold, AppTheme::Colors::title(),
                                  QStringLiteral("qrSizeLabel"), panel);
    metaLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("qrMetaLabel"), panel);
    metaLabel_->setWordWrap(true);
    slider_ = new QSlider(Qt::Horizontal, panel);
    slider_->setObjectName(QStringLiteral("qrSizeSlider"));
    // Counted in half centimetres, so that every arrow key, PageUp, PageDown
    // and click on the track moves one printable step.
    slider_->setRange(4, 14);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setValue(qRound(sideCM_ * 2));
    AppTheme::follow(slider_, [slider = slider_] {
        QPalette palette = slider->palette();
        palette.setColor(QPalette::Highlight, AppTheme::Colors::primary());
        slider->setPalette(palette);
    });
    // Connected after the first setValue, so restoring the saved side neither stores it again nor
    // starts a render.
    connect(slider_, &QSlider::valueChanged, this, [this] { sliderChanged(); });
    connect(slider_, &QSlider::sliderReleased, this, [this] { sliderEnded(); });

    auto* ends = new QHBoxLayout;
    ends->addWidget(FormStyle::label(QStringLiteral("2 cm"), 12, QFont::Normal, AppTheme::Colors::subtitle(),
                                     QStringLiteral("qrSizeMin"), panel));
    ends->addStretch(1);
    ends->addWidget(FormStyle::label(QStringLiteral("7 cm"), 12, QFont::Normal, AppTheme::Colors::subtitle(),
                                     QStringLiteral("qrSizeMax"), panel));

    pdfButton_ = new GradientButton(QStringLiteral("导出 PDF"), panel);
    pdfButton_->setObjectName(QStringLiteral("qrPdfButton"));
    pdfButton_->setFixedHeight(44);
    connect(pdfButton_, &QPushButton::clicked, this, [this] { exportPDF(); });
    imageButton_ = FormStyle::textButton(QStringLiteral("导出图片"), 16, AppTheme::Colors::primary(), Qt::AlignCenter,
                                         QStringLiteral("qrImageButton"), panel);
    imageButton_->setFixedHeight(36);
    connect(imageButton_, &QPushButton::clicked, this, [this] { exportImages(); });

    column->addWidget(sizeLabel_);
    column->addSpacing(4);
    column->addWidget(metaLabel_);
    column->addSpacing(10);
    column->addWidget(slider_);
    column->addSpacing(2);
    column->addLayout(ends);
    column->addSpacing(12);
    column->addWidget(pdfButton_);
    column->addSpacing(4);
    column->addWidget(imageButton_, 0, Qt::AlignHCenter);
    return panel;
}

// Loads on the first appearance only; coming back to the screen keeps the students, codes and size
// it had.
void StudentQRRosterViewController::viewWillAppear()
{
    if (!loaded_) {
        loaded_ = true;
        reloadStudents();
    }
}

// A failed student query is treated as an empty list; rosterImages then refuses it, so no preview
// appears and export stays off. A failure while making codes, such as no current class, empties
// the previews and leaves the screen from the alert's callback.
void StudentQRRosterViewController::reloadStudents()
{
    try {
        students_ = sortedByStudentNo(StudentStore::shared().list());
    } catch (const KivoraError&) {
        students_.clear();
    }
    try {
        qrImages_ = StudentQRExport::makeQRImages(students_);
    } catch (const KivoraError& error) {
        qrImages_.clear();
        showPages({});
        // The callback may run after this screen is gone, so it holds a QPointer instead of this.
        QPointer<StudentQRRosterViewController> self(this);
        presentSimpleAlert(QStringLiteral("无法生成"), error.userMessage(), [self] {
            if (self && self->navigationController()) {
                self->navigationController()->pop(self);
            }
        });
        return;
    }
    renderPages();
}

void StudentQRRosterViewController::renderPages()
{
    reloadWork_->stop();
    refreshSizeLabels();
    // Results can finish out of order: if render 1 ends after render 2 was started, 1 no longer
    // equals the counter and its pages are dropped.
    const quint64 generation = ++renderGeneration_;
    QPointer<StudentQRRosterViewController> self(this);
    // The worker gets copies, so it reads no member that the main thread may change meanwhile;
    // Qt's shared containers make the copies cheap.
    const QList<StudentListItem> students = students_;
    const StudentQRExport::QRImages images = qrImages_;
    const double side = sideCM_;
    QThreadPool::globalInstance()->start([self, generation, students, images, side] {
        QList<QImage> previews;
        try {
            previews = previewsOf(StudentQRExport::rosterImages(students, images, side));
        } catch (const KivoraError&) {
            // An error ends as an empty list, which showPages turns into no previews and no
            // export.
            previews.clear();
        }
        // Posted to qApp because the screen may be gone by then; the test of self and the work on
        // widgets belong on the main thread.
        QMetaObject::invokeMethod(
            qApp,
            [self, generation, previews] {
                if (self && generation == self->renderGeneration_) {
                    self->showPages(previews);
                }
            },
            Qt::QueuedConnection);
    });
}

void StudentQRRosterViewController::showPages(const QList<QImage>& pages)
{
    pages_ = pages;
    setExportsEnabled(!pages_.isEmpty());
    rebuildPreviews();
}

void StudentQRRosterViewController::rebuildPreviews()
{
    clearLayout(previewsLayout_);
    for (qsizetype i = 0; i < pages_.size(); ++i) {
        // The row has no parent until addWidget puts it in the layout, whose widget then owns it.
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("qrPreviewRow"));
        auto* column = new QVBoxLayout(row);
        column->setContentsMargins(16, 8, 16, 12);
        column->setSpacing(6);
        auto* preview = new FittedImageView(842.0 / 595.0, 8, row);
        preview->setObjectName(QStringLiteral("qrPreview"));
        preview->setMaximumWidth(kPreviewMaxWidth);
        preview->setBorderColor(QColor(229, 231, 235));
        preview->setImage(pages_[i]);
        column->addLayout(CenteredRow::around(preview));
        QLabel* caption = FormStyle::label(QStringLiteral("第 %1 / %2 页").arg(i + 1).arg(pages_.size()), 13,
                                           QFont::Normal, AppTheme::Colors::subtitle(),
                                           QStringLiteral("qrPreviewCaption"), row);
        caption->setAlignment(Qt::AlignCenter);
        column->addWidget(caption);
        previewsLayout_->addWidget(row);
    }
}

void StudentQRRosterViewController::refreshSizeLabels()
{
    const StudentQRSheetLayout layout = StudentQRSheetLayout::make(sideCM_);
    const qint64 perPage = layout.perPage();
    const qint64 count = students_.size();
    // Rounds up as rosterPageModels does, so the count shown matches the sheets: 45 students at 20
    // a page give 3, and none gives 0.
    const qint64 pageCount = count == 0 ? 0 : qMax<qint64>(1, (count + perPage - 1) / perPage);
    sizeLabel_->setText(QStringLiteral("打印大小  %1 cm").arg(sideText(sideCM_)));
    metaLabel_->setText(QStringLiteral("码边长 %1 cm  ·  姓名+学号  ·  一页 %2 人  ·  共 %3 人 / %4 页")
                            .arg(sideText(sideCM_))
                            .arg(perPage)
                            .arg(count)
                            .arg(pageCount));
}

// The bar item is made anew on each call, while the panel's two buttons are switched in place;
// both come from buildSizePanel, so one null test covers them.
void StudentQRRosterViewController::setExportsEnabled(bool enabled)
{
    exportsEnabled_ = enabled;
    BarButtonItem share =
        BarButtonItem::withText(QStringLiteral("导出 PDF"), QStringLiteral("qrPdfBarButton"), [this] { exportPDF(); });
    share.enabled = enabled;
    setRightBarButtonItems({share});
    if (pdfButton_) {
        pdfButton_->setEnabled(enabled);
        imageButton_->setEnabled(enabled);
    }
}

// Takes a slider step to the stored side: position 9 becomes 4.5 cm. The labels and the saved
// value follow at once, while the costly pages wait for the timer.
void StudentQRRosterViewController::sliderChanged()
{
    sideCM_ = StudentQRPrintPref::normalized(slider_->value() / 2.0);
    {
        // Without the blocker, writing back a different value would re-enter this method.
        const QSignalBlocker quiet(slider_);
        slider_->setValue(qRound(sideCM_ * 2));
    }
    StudentQRPrintPref::setSideCM(sideCM_);
    refreshSizeLabels();
    reloadWork_->start();
}

// Letting go renders at once; renderPages stops the timer that sliderChanged has just started.
void StudentQRRosterViewController::sliderEnded()
{
    sliderChanged();
    renderPages();
}

void StudentQRRosterViewController::exportPDF()
{
    exportFiles(QStringLiteral("无法导出 PDF"), [](const QList<StudentListItem>& students,
                                                   const StudentQRExport::QRImages& images, double side) {
        // The single path is wrapped in a list to fit the writer type shared with the image
        // export. The codes pass as a present optional, so they are not made again.
        return QStringList{StudentQRExport::rosterPDFURL(students, images, side)};
    });
}

void StudentQRRosterViewController::exportImages()
{
    exportFiles(QStringLiteral("无法导出图片"), &StudentQRExport::rosterImageURLs);
}

void StudentQRRosterViewController::exportFiles(const QString& failureTitle, const RosterWriter& write)
{
    // The bar button and both panel buttons lead here, so one test covers all three.
    if (!exportsEnabled_) {
        return;
    }
    // Copies are captured for the background work, so moving the slider meanwhile does not alter a
    // running export. The side is the one the label shows, even if the previews have not caught up
    // yet.
    ShareSheet::presentWrittenInBackground(this, QStringLiteral("正在导出…"), failureTitle,
                                           [write, students = students_, images = qrImages_, side = sideCM_] {
                                               return write(students, images, side);
                                           });
}
