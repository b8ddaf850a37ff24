/*
 * Shows one student's code card in a scrolling column of limited width and hands it on through the
 * share button. The constructor builds the views without a picture; the card is drawn on the first
 * viewWillAppear(), and a KivoraError there ends in an alert that closes the screen. Sharing does
 * not reuse the drawn image but asks StudentQRExport for a URL made from the same student.
 */
#include "homework/StudentQRViewController.h"

#include "homework/CenteredRow.h"
#include "homework/FittedImageView.h"
#include "homework/StudentQRExport.h"
#include "platform/KivoraError.h"
#include "storage/StudentShownName.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ShareSheet.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kCardMaxWidth = 520;

} // namespace

StudentQRViewController::StudentQRViewController(const StudentListItem& student, QWidget* parent)
    : ViewController(QStringLiteral("studentQR"),
                     StudentShownName::inCurrentClass(student.localId, student.name), parent)
    , student_(student)
{
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("分享"), QStringLiteral("studentQRShare"), [this] { shareTap(); })});

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("studentQRScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    AppTheme::followBackground(content, AppTheme::Colors::background());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(16);

    imageView_ = new FittedImageView(980.0 / 720.0, 12, content);
    imageView_->setObjectName(QStringLiteral("studentQRCard"));
    imageView_->setMaximumWidth(kCardMaxWidth);
    column->addLayout(CenteredRow::around(imageView_));

    QLabel* hint = FormStyle::label(
        QStringLiteral("打印或发到家长手机，剪开贴在作业本封面。码只表示这个学生，换班或删除后旧码会失效。"), 14,
        QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("studentQRHint"), content);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    auto* hintRow = new QVBoxLayout;
    hintRow->setContentsMargins(8, 0, 8, 0);
    hintRow->addWidget(hint);
    column->addLayout(hintRow);
    // The extra 32 is the column's margin of 16 on each side, so the card can still reach its full
    // 520 inside a column of 552.
    AppLayout::pinDesktopReadableWidth(scroll, content, kCardMaxWidth + 32, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void StudentQRViewController::viewWillAppear()
{
    // A screen can appear more than once. The flag is set before drawing, so a card that failed is
    // not tried again on the next appearance.
    if (!loaded_) {
        loaded_ = true;
        reloadCard();
    }
}

void StudentQRViewController::reloadCard()
{
    try {
        cardImage_ = StudentQRExport::cardImage(student_);
        imageView_->setImage(cardImage_);
    } catch (const KivoraError& error) {
        // The alert's handler may run after this screen is gone, hence the guarded pointer. The
        // navigation controller is checked too, since the screen may no longer be inside one.
        QPointer<StudentQRViewController> self(this);
        presentSimpleAlert(QStringLiteral("无法生成二维码"), error.userMessage(), [self] {
            if (self && self->navigationController()) {
                self->navigationController()->pop(self);
            }
        });
    }
}

void StudentQRViewController::shareTap()
{
    try {
        ShareSheet::present(this, {StudentQRExport::cardURL(student_)});
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法分享"), error.userMessage());
    }
}
