/*
 * Wraps the drawing canvas in a titled sheet and hands the finished picture to a callback. The bar
 * buttons lead to cancelTap, clearTap and doneTap; doneTap goes through saveBeforeLeaving, which
 * exports the canvas, and closes the sheet only if that succeeded. handedOver_ records that the
 * picture was delivered, so that hasUnsavedChanges stops reporting the strokes still on the
 * canvas.
 */
#include "worklog/SignaturePadViewController.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "worklog/SignatureCanvasView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

SignaturePadViewController::SignaturePadViewController(const QString& signer, QWidget* parent)
    : ViewController(QStringLiteral("signaturePad"),
                     signer.isEmpty() ? QStringLiteral("手写签字") : QStringLiteral("手写签字 · ") + signer,
                     parent)
    , compressedEvents_(QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents))
{
    setLeftBarButtonItems({BarButtonItem::withText(QStringLiteral("取消"), QStringLiteral("signatureCancelButton"),
                                                   [this] { cancelTap(); })});
    // "完成" stands outermost on the right.
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("清除"), QStringLiteral("signatureClearButton"), [this] { clearTap(); }),
         BarButtonItem::withText(QStringLiteral("完成"), QStringLiteral("signatureDoneButton"), [this] { doneTap(); },
                                 BarButtonItem::Style::Done)});
    setMainBarItem(QStringLiteral("signatureDoneButton"));
    // The attribute belongs to the whole application, not to this sheet. Its earlier value was
    // read in the initializer list, before this line changes it, and the destructor puts it back.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);

    hintLabel_ = FormStyle::label(QStringLiteral("请在白色区域内手写签名（页面已固定，不会跟着手指滚动）"), 15,
                                  QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("signatureHint"), this);
    hintLabel_->setWordWrap(true);
    hintLabel_->setAlignment(Qt::AlignCenter);
    canvas_ = new SignatureCanvasView(this);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("signatureCanvasFrame"));
    // The separator color is looked up inside the callback, so each run of it styles the frame
    // with the color current at that time.
    AppTheme::follow(frame, [frame] {
        frame->setStyleSheet(QStringLiteral("#signatureCanvasFrame { border: 1px solid %1; border-radius: 12px; "
                                            "background: white; }")
                                 .arg(AppTheme::Colors::separator().color().name()));
    });
    auto* frameLayout = new QVBoxLayout(frame);
    // One pixel on each side keeps the opaque canvas from painting over the frame's 1px border.
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(canvas_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(hintLabel_);
    // The stretch gives spare height to the frame, and so to the canvas, rather than to the hint.
    layout->addWidget(frame, 1);
}

SignaturePadViewController::~SignaturePadViewController()
{
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, compressedEvents_);
}

void SignaturePadViewController::cancelTap()
{
    DesktopSheetPresenter::dismissSheet(this);
}

void SignaturePadViewController::clearTap()
{
    canvas_->clear();
}

bool SignaturePadViewController::hasUnsavedChanges() const
{
    return !handedOver_ && canvas_->strokeCount() > 0;
}

bool SignaturePadViewController::saveBeforeLeaving()
{
    // Only finished strokes count here, so a canvas with nothing but a stroke in progress is
    // refused like an empty one.
    const std::optional<QImage> image = canvas_->exportImage();
    if (!image) {
        presentSimpleAlert(QStringLiteral("请先签名"), QStringLiteral("空白画布无法保存。"));
        return false;
    }
    // Set before the callback runs, so code that asks hasUnsavedChanges from inside onComplete
    // already gets false.
    handedOver_ = true;
    // Calling an empty std::function would throw. Without a receiver the method still returns
    // true, and the sheet can close.
    if (onComplete) {
        onComplete(*image);
    }
    return true;
}

void SignaturePadViewController::doneTap()
{
    if (saveBeforeLeaving()) {
        DesktopSheetPresenter::dismissSheet(this);
    }
}
