#include "worklog/WorkLogMediaTile.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"
#include "worklog/WorkLogMediaLimits.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int kSide = 80;

} // namespace

WorkLogMediaTile::WorkLogMediaTile(const WorkLogAttachment& attachment, int index, QWidget* parent)
    : QWidget(parent)
    , index_(index)
{
    setObjectName(QStringLiteral("mediaTile_%1").arg(index));
    setFixedSize(kSide, kSide);
    setCursor(Qt::PointingHandCursor);
    const bool symbolic = attachment.kind == WorkLogMediaKind::Audio || attachment.kind == WorkLogMediaKind::File;
    AppTheme::follow(this, [this, symbolic] {
        QColor tint = AppTheme::Colors::primary();
        tint.setAlphaF(0.15f);
        setStyleSheet(QStringLiteral("WorkLogMediaTile { background: %1; border-radius: 10px; }")
                          .arg(symbolic ? tint.name(QColor::HexArgb) : AppTheme::Colors::inputFill().color().name()));
    });
    setAttribute(Qt::WA_StyledBackground);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("mediaPicture"));
    picture_->setGeometry(0, 0, kSide, kSide);
    picture_->setAlignment(Qt::AlignCenter);
    if (symbolic) {
        const QString symbol = attachment.kind == WorkLogMediaKind::Audio ? QStringLiteral("waveform")
                                                                          : QStringLiteral("doc.fill");
        picture_->setGeometry((kSide - 28) / 2, kSide / 2 - 6 - 14, 28, 28);
        picture_->setPixmap(SymbolIcon::pixmap(symbol, 28, AppTheme::Colors::primary()));
    }
    caption_ = new QLabel(WorkLogMediaLimits::caption(attachment), this);
    caption_->setObjectName(QStringLiteral("mediaCaption"));
    caption_->setGeometry(0, kSide - 20, kSide, 20);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFont(FormStyle::font(12, QFont::Medium));
    caption_->setStyleSheet(QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 115); "
                                           "border-bottom-left-radius: 10px; border-bottom-right-radius: 10px; }"));
    removeButton_ = new QPushButton(this);
    removeButton_->setObjectName(QStringLiteral("mediaRemoveButton"));
    removeButton_->setFlat(true);
    removeButton_->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("xmark.circle.fill"), 28, QColor(Qt::white))));
    removeButton_->setIconSize(QSize(24, 24));
    removeButton_->setGeometry(kSide - 28 - 2, 2, 28, 28);
    removeButton_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    removeButton_->setToolTip(QStringLiteral("移除"));
    connect(removeButton_, &QPushButton::clicked, this, [this] {
        if (onRemove) {
            onRemove();
        }
    });
}

QString WorkLogMediaTile::caption() const
{
    return caption_->text();
}

bool WorkLogMediaTile::hasPicture() const
{
    return !picture_->pixmap().isNull();
}

void WorkLogMediaTile::setPicture(const QPixmap& picture)
{
    // Aspect fill: the picture covers the tile and is cut at its sides.
    const QPixmap filled = picture.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding,
                                          Qt::SmoothTransformation);
    QPixmap cropped = filled.copy((filled.width() - int(width() * devicePixelRatioF())) / 2,
                                  (filled.height() - int(height() * devicePixelRatioF())) / 2,
                                  int(width() * devicePixelRatioF()), int(height() * devicePixelRatioF()));
    cropped.setDevicePixelRatio(devicePixelRatioF());
    picture_->setPixmap(cropped);
}

void WorkLogMediaTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onOpen) {
        onOpen();
    }
}
