/*
 * Builds the export sheet and turns one held input into text or pictures. The constructor fills
 * input_, the names switch changes its includeNames flag alone, and shareText() and shareImage()
 * read input_ when pressed, so the switch position at that moment decides. Neither of them closes
 * the sheet; that is left to closeTap().
 */
#include "homework/HomeworkRosterExportViewController.h"

#include "platform/KivoraError.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SoftCardView.h"
#include "ui_kit/ToggleSwitch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HomeworkRosterExportViewController::HomeworkRosterExportViewController(const HomeworkAssignment& assignment,
                                                                       const QList<StudentListItem>& students,
                                                                       const HomeworkChecksMap& checks,
                                                                       HomeworkRosterKind kind, QWidget* parent)
    : ViewController(QStringLiteral("homeworkRosterExport"), HomeworkRosterKinds::listName(kind), parent)
{
    // The closing `true` starts the export with names, in step with the switch that is set to
    // checked below.
    input_ = {assignment, students, checks, kind, true};
    setLeftBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("取消"), QStringLiteral("rosterCancel"), [this] { closeTap(); })});

    auto* card = new SoftCardView(this);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 16, 16, 16);
    cardColumn->setSpacing(14);
    cardColumn->addWidget(new FormSectionHeader(QStringLiteral("导出选项"),
                                                QStringLiteral("学号会始终写入。文字可复制到微信；图片可发到家长群。"), card));
    auto* namesRow = new QHBoxLayout;
    namesRow->addWidget(FormStyle::label(QStringLiteral("导出姓名"), 17, QFont::Normal, AppTheme::Colors::title(),
                                         QStringLiteral("rosterNamesTitle"), card));
    namesRow->addStretch(1);
    namesSwitch_ = new ToggleSwitch(card);
    namesSwitch_->setObjectName(QStringLiteral("rosterNamesSwitch"));
    // Set before toggled() is connected, so this first change does not reach input_. The start
    // value there and here must therefore be kept equal by hand.
    namesSwitch_->setChecked(true);
    connect(namesSwitch_, &ToggleSwitch::toggled, this, [this](bool on) { input_.includeNames = on; });
    namesRow->addWidget(namesSwitch_);
    auto* namesHolder = new QWidget(card);
    namesHolder->setFixedHeight(36);
    // Installing the layout moves the label and the switch from the card to the holder. The
    // holder's fixed height then governs the row, and the card's column sees it as a single
    // widget.
    namesHolder->setLayout(namesRow);
    namesRow->setContentsMargins(0, 0, 0, 0);
    cardColumn->addWidget(namesHolder);

    auto* textButton = new GradientButton(QStringLiteral("分享文字"), this);
    textButton->setObjectName(QStringLiteral("rosterShareText"));
    textButton->setFixedHeight(50);
    connect(textButton, &QPushButton::clicked, this, [this] { shareText(); });

    auto* imageButton = new QPushButton(QStringLiteral("分享图片"), this);
    imageButton->setObjectName(QStringLiteral("rosterShareImage"));
    imageButton->setFixedHeight(50);
    imageButton->setFont(FormStyle::font(18, QFont::DemiBold));
    imageButton->setCursor(Qt::PointingHandCursor);
    // The colours are looked up inside the callback, so each run styles the button with those of
    // the theme in force at that time.
    AppTheme::follow(imageButton, [imageButton] {
        imageButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; "
                                                  "border-radius: 14px; }")
                                       .arg(AppTheme::Colors::title().color().name(),
                                            AppTheme::Colors::card().color().name()));
    });
    connect(imageButton, &QPushButton::clicked, this, [this] { shareImage(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(0);
    layout->addWidget(card);
    layout->addSpacing(20);
    layout->addWidget(textButton);
    layout->addSpacing(12);
    layout->addWidget(imageButton);
    // Takes up the spare height, which keeps the card and the buttons together at the top.
    layout->addStretch(1);
}

// Replaces whatever the clipboard held, then repeats the same text in the alert so the user can
// check what will be pasted.
void HomeworkRosterExportViewController::shareText()
{
    const QString text = HomeworkExport::textRoster(input_);
    QGuiApplication::clipboard()->setText(text);
    presentSimpleAlert(QStringLiteral("已复制文字"), QStringLiteral("可打开微信粘贴发送。\n\n") + text);
}

void HomeworkRosterExportViewController::shareImage()
{
    try {
        // The pages are produced before present() is entered. If that throws, no share sheet opens
        // and the alert shows the error's own message.
        ShareSheet::present(this, HomeworkExport::imageURLs(input_));
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法生成图片"), error.userMessage());
    }
}

void HomeworkRosterExportViewController::closeTap()
{
    DesktopSheetPresenter::dismissSheet(this);
}
