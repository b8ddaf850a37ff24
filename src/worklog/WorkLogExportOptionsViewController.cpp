/*
 * Lets the user pick a format and contents, and keeps that choice in options_. The constructor
 * derives availability and defaults from the records, builds the controls, then has
 * applyOptionsToUI copy the defaults into them. From then on data flows the other way: a change in
 * a control runs readOptionsFromUI, which rereads them all. confirmTap takes a last reading and
 * passes a copy to onConfirm through the dismissal's callback.
 */
#include "worklog/WorkLogExportOptionsViewController.h"

#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ScrollPage.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SoftCardView.h"
#include "ui_kit/ToggleSwitch.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using Format = WorkLogExportOptions::Format;

// Members are initialized in the order the class declares them, so availability_ must stay
// declared before options_, whose defaults are computed from it.
WorkLogExportOptionsViewController::WorkLogExportOptionsViewController(const QList<WorkLogRecord>& items,
                                                                       QWidget* parent)
    : ViewController(QStringLiteral("workLogExportOptions"), QStringLiteral("导出选项"), parent)
    , items_(items)
    , availability_(WorkLogExportOptions::availability(items))
    , options_(WorkLogExportOptions::defaults(availability_))
{
    setLeftBarButtonItems({BarButtonItem::withText(QStringLiteral("取消"), QStringLiteral("workLogExportCancel"),
                                                   [this] { cancelTap(); })});
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("导出"), QStringLiteral("workLogExportConfirm"),
                                                    [this] { confirmTap(); }, BarButtonItem::Style::Done)});
    // The id must be the one given to the confirm button above.
    setMainBarItem(QStringLiteral("workLogExportConfirm"));

    formatControl_ = new SegmentedControl({QStringLiteral("压缩包"), QStringLiteral("PDF"), QStringLiteral("图片")}, 0);
    formatControl_->setObjectName(QStringLiteral("workLogExportFormat"));
    formatControl_->setFixedHeight(32);
    AppLayout::styleFilterSegmented(formatControl_);
    // The slot reads all six switches, which are still null here, so the selected segment must not
    // change until the second card has been built.
    connect(formatControl_, &SegmentedControl::valueChanged, this, [this] { readOptionsFromUI(); });

    // Takes the member pointer by reference, fills it and returns it, so each switch can be
    // created right inside its makeToggleRow call and still be reached later through the member.
    const auto toggle = [this](ToggleSwitch*& target) {
        target = new ToggleSwitch;
        connect(target, &QAbstractButton::toggled, this, [this] { readOptionsFromUI(); });
        return target;
    };
    hintLabel_ = FormStyle::label(QStringLiteral("PDF / 图片导出时，视频、语音、文件仅列出文件名；完整附件请选压缩包。"), 13,
                                  QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("workLogExportHint"));
    hintLabel_->setWordWrap(true);

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(16, 16, 16, 24);
    stack->setSpacing(16);
    stack->addWidget(FormCard::make(QString(), QString(), 
        {new FormSectionHeader(QStringLiteral("格式"), QStringLiteral("共 %1 条留痕").arg(items_.size())), formatControl_}));
    // The fixed hint sits in this card below the switches and shows for every format, the zip
    // included.
    stack->addWidget(FormCard::make(QString(), QString(), {
        new FormSectionHeader(QStringLiteral("包含内容"), QStringLiteral("无对应附件时选项不可用")),
        makeToggleRow(QStringLiteral("照片"), toggle(photosSwitch_), availability_.hasPhotos, "workLogExportPhotos"),
        makeToggleRow(QStringLiteral("视频"), toggle(videosSwitch_), availability_.hasVideos, "workLogExportVideos"),
        makeToggleRow(QStringLiteral("语音"), toggle(audiosSwitch_), availability_.hasAudios, "workLogExportAudios"),
        makeToggleRow(QStringLiteral("文件"), toggle(filesSwitch_), availability_.hasFiles, "workLogExportFiles"),
        makeToggleRow(QStringLiteral("整条签字"), toggle(sharedSigSwitch_), availability_.hasSharedSignature,
                      "workLogExportSharedSignature"),
        makeToggleRow(QStringLiteral("学生签字"), toggle(studentSigSwitch_), availability_.hasStudentSignatures,
                      "workLogExportStudentSignatures"),
        hintLabel_,
    }));
    stack->addStretch(1);

    AppTheme::followBackground(content, AppTheme::Colors::background());
    ScrollPage::fill(this, content)->setObjectName(QStringLiteral("workLogExportScroll"));

    // Runs last because it writes to the format control and every switch, all of which must exist
    // by now.
    applyOptionsToUI();
}

// Builds a row with the title on the left and the switch on the right. The title's object name is
// derived from the switch's: "workLogExportPhotos" gives "workLogExportPhotosTitle".
QWidget* WorkLogExportOptionsViewController::makeToggleRow(const QString& title, ToggleSwitch* toggle, bool available,
                                                          const QString& objectName)
{
    auto* row = new QWidget;
    row->setFixedHeight(36);
    toggle->setObjectName(objectName);
    auto* label = FormStyle::label(title, 16, QFont::Normal,
                                   available ? AppTheme::Colors::title() : AppTheme::Colors::subtitle(),
                                   objectName + QStringLiteral("Title"), row);
    // Disabling is what blocks the user's taps; the effect below and the paler title only make
    // that visible. Since a disabled switch starts unchecked, its option keeps reading false.
    toggle->setEnabled(available);
    if (!available) {
        // The switch takes ownership of the effect and deletes it.
        auto* faded = new QGraphicsOpacityEffect(toggle);
        faded->setOpacity(0.45);
        toggle->setGraphicsEffect(faded);
    }
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The label takes all the spare width, which pushes the switch to the right edge.
    layout->addWidget(label, 1, Qt::AlignVCenter);
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

void WorkLogExportOptionsViewController::applyOptionsToUI()
{
    // Segment numbers follow the titles given in the constructor: 0 zip, 1 PDF, 2 image.
    // readOptionsFromUI uses the same numbers, so a new or moved segment must be changed in all
    // three places.
    formatControl_->setSelectedIndex(options_.format == Format::Pdf ? 1 : options_.format == Format::Image ? 2 : 0);
    // setChecked emits toggled, which would run readOptionsFromUI halfway through. With photos and
    // videos both on, checking the photo switch would read the still unchecked video switch and
    // set includeVideos to false before its own line is reached. The blockers last until the
    // function returns.
    const QSignalBlocker photos(photosSwitch_), videos(videosSwitch_), audios(audiosSwitch_), files(filesSwitch_),
        shared(sharedSigSwitch_), students(studentSigSwitch_);
    // Joined with availability so that a switch the user cannot operate is never left on.
    photosSwitch_->setChecked(options_.includePhotos && availability_.hasPhotos);
    videosSwitch_->setChecked(options_.includeVideos && availability_.hasVideos);
    audiosSwitch_->setChecked(options_.includeAudios && availability_.hasAudios);
    filesSwitch_->setChecked(options_.includeFiles && availability_.hasFiles);
    sharedSigSwitch_->setChecked(options_.includeSharedSignature && availability_.hasSharedSignature);
    studentSigSwitch_->setChecked(options_.includeStudentSignatures && availability_.hasStudentSignatures);
}

// Rereads every control rather than the one that changed, so options_ matches the whole screen
// after each change and one slot can serve them all.
void WorkLogExportOptionsViewController::readOptionsFromUI()
{
    const int segment = formatControl_->selectedIndex();
    // A segment other than 1 or 2 means the zip.
    options_.format = segment == 1 ? Format::Pdf : segment == 2 ? Format::Image : Format::Zip;
    options_.includePhotos = photosSwitch_->isChecked();
    options_.includeVideos = videosSwitch_->isChecked();
    options_.includeAudios = audiosSwitch_->isChecked();
    options_.includeFiles = filesSwitch_->isChecked();
    options_.includeSharedSignature = sharedSigSwitch_->isChecked();
    options_.includeStudentSignatures = studentSigSwitch_->isChecked();
}

// Leaves onConfirm uncalled, so nothing is exported.
void WorkLogExportOptionsViewController::cancelTap()
{
    DesktopSheetPresenter::dismissSheet(this);
}

// Hands the choice over from the dismissal's callback rather than directly, so that the export
// does not begin while the sheet is still closing.
void WorkLogExportOptionsViewController::confirmTap()
{
    readOptionsFromUI();
    // The sheet may be gone before the dismissal ends; the choice travels by value.
    const auto confirm = onConfirm;
    const WorkLogExportOptions chosen = options_;
    QPointer<WorkLogExportOptionsViewController> self(this);
    DesktopSheetPresenter::dismissSheet(this, [self, confirm, chosen] {
        if (self && confirm) {
            confirm(chosen);
        }
    });
}
