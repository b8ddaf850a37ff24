/*
 * Builds one signature row whose state is settled in the constructor: whether an image path is
 * given decides the picture, the status text and colour, the sign button's label and whether the
 * clear button shows. Clicks are handed to the two actions, and the row does not update itself
 * afterwards, so a changed signature needs a new row.
 */
#include "worklog/WorkLogSignatureRow.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"
#include "worklog/WorkLogMediaStore.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize pictureSize(72, 48);

// No path gives the placeholder symbol. A path whose file cannot be found or read gives a null
// pixmap instead, so the row still says "已签" but shows an empty picture area.
QPixmap signaturePicture(const std::optional<QString>& imagePath)
{
    if (!imagePath) {
        return SymbolIcon::pixmap(QStringLiteral("signature"), 28, AppTheme::Colors::subtitle());
    }
    const std::optional<QString> file = WorkLogMediaStore::absolutePath(*imagePath);
    const QImage image = file ? QImageReader(*file).read() : QImage();
    if (image.isNull()) {
        return QPixmap();
    }
    // The picture is fitted inside 72 × 48 with its proportions kept: 300 × 100 becomes 72 × 24,
    // which the label then centres.
    return QPixmap::fromImage(image.scaled(pictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QPushButton* rowButton(const QString& text, const AdaptiveColor& color, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(FormStyle::font(14, QFont::Medium));
    FormStyle::followTextColor(button, color);
    return button;
}

} // namespace

WorkLogSignatureRow::WorkLogSignatureRow(const QString& title, const std::optional<QString>& imagePath,
                                         std::function<void()> signAction, std::function<void()> clearAction,
                                         QWidget* parent)
    : QWidget(parent)
{
    setMinimumHeight(52);
    // The underscore avoids the C++ keyword; this is a local, not a member. Presence alone
    // decides, so even an empty path counts as signed.
    const bool signed_ = imagePath.has_value();
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("signaturePicture"));
    picture->setFixedSize(pictureSize);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(signaturePicture(imagePath));
    // The style sheet contains a fixed colour name, so it is built in a callback registered with
    // the theme instead of being set once.
    AppTheme::follow(picture, [picture] {
        picture->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 8px; }")
                                   .arg(AppTheme::Colors::inputFill().color().name()));
    });
    auto* titleLabel = FormStyle::label(title, 16, QFont::Medium, AppTheme::Colors::title(),
                                        QStringLiteral("signatureTitle"), this);
    statusLabel_ = FormStyle::label(signed_ ? QStringLiteral("已签") : QStringLiteral("未签"), 13, QFont::Normal,
                                    signed_ ? AppTheme::Colors::primary() : AppTheme::Colors::subtitle(),
                                    QStringLiteral("signatureStatus"), this);
    signButton_ = rowButton(signed_ ? QStringLiteral("重签") : QStringLiteral("签名"), AppTheme::Colors::primary(),
                            QStringLiteral("signatureSignButton"), this);
    clearButton_ = rowButton(QStringLiteral("清除"), AppTheme::Colors::danger(),
                             QStringLiteral("signatureClearButton"), this);
    // A hidden "清除" keeps its place, so "签名" stands at the same spot in every row.
    QSizePolicy keep = clearButton_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    clearButton_->setSizePolicy(keep);
    clearButton_->setVisible(signed_);
    // Both actions are called without a check, so the caller must pass callable ones; an empty
    // std::function would throw on click. They are moved into the connections and must not be used
    // later in this constructor.
    connect(signButton_, &QPushButton::clicked, this, [signAction = std::move(signAction)] { signAction(); });
    connect(clearButton_, &QPushButton::clicked, this, [clearAction = std::move(clearAction)] { clearAction(); });

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 4, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(titleLabel);
    texts->addWidget(statusLabel_);
    // The stretch takes the spare height and keeps title and status together at the top.
    texts->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(picture, 0, Qt::AlignVCenter);
    // Only the texts stretch, so spare width goes to them and the buttons stay at the right edge.
    row->addLayout(texts, 1);
    row->addWidget(signButton_, 0, Qt::AlignVCenter);
    row->addWidget(clearButton_, 0, Qt::AlignVCenter);
}
