/*
 * Paints one attachment tile in layers: a rounded background, then a tinted symbol for audio and
 * files or the supplied picture for other kinds, and last the caption band. The picture arrives
 * separately through setPicture; until then a photo or video tile shows just background and
 * caption. Clicks leave through two callbacks, one fed by the child button and one by the tile's
 * own mouse release, and either may stay unset.
 */
#include "worklog/WorkLogMediaTile.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"
#include "ui_kit/TileRemoveButton.h"
#include "worklog/WorkLogMediaLimits.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSide = 80;
constexpr int kCaptionHeight = 20;

// Symbols are drawn from SVG; each look is drawn once.
QPixmap symbolPixmap(const QString& symbol, int size, const QColor& color, qreal ratio)
{
    static QHash<QString, QPixmap> cache;
    // The key holds all that affects the pixels, including alpha and the device pixel ratio, so
    // another theme colour or a denser screen gets its own entry. Entries stay for the life of the
    // process.
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(symbol).arg(size).arg(color.name(QColor::HexArgb)).arg(ratio);
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        found = cache.insert(key, SymbolIcon::pixmap(symbol, size, color, ratio));
    }
    return *found;
}

} // namespace

// The tile paints itself: a row of them is rebuilt after every change, and
// style sheets would make that slow.
WorkLogMediaTile::WorkLogMediaTile(const WorkLogAttachment& attachment, int index, QWidget* parent)
    : QWidget(parent)
    , index_(index)
    , kind_(attachment.kind)
    , caption_(WorkLogMediaLimits::caption(attachment))
{
    setObjectName(QStringLiteral("mediaTile_%1").arg(index));
    setFixedSize(kSide, kSide);
    setCursor(Qt::PointingHandCursor);
    removeButton_ = new TileRemoveButton(24, QStringLiteral("移除"), this);
    removeButton_->setObjectName(QStringLiteral("mediaRemoveButton"));
    // The left edge is 80 - 24 - 4 = 52, which leaves 4 pixels to the right and above.
    removeButton_->move(kSide - 24 - 4, 4);
    connect(removeButton_, &QAbstractButton::clicked, this, [this] {
        // The callback is looked up at click time, so it can be assigned after construction.
        if (onRemove) {
            onRemove();
        }
    });
}

QString WorkLogMediaTile::caption() const
{
    return caption_;
}

bool WorkLogMediaTile::hasPicture() const
{
    return !picture_.isNull();
}

// An audio or file tile stores a picture too, and hasPicture() reports it, but painting still
// shows the symbol.
void WorkLogMediaTile::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void WorkLogMediaTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 10, 10);
    // The clip stays on for everything below, so the caption band gets rounded bottom corners too.
    painter.setClipPath(clip);
    painter.fillRect(rect(), AppTheme::Colors::inputFill().color());
    const bool symbolic = kind_ == WorkLogMediaKind::Audio || kind_ == WorkLogMediaKind::File;
    if (symbolic) {
        QColor tint = AppTheme::Colors::primary();
        painter.fillRect(rect(), QColor(tint.red(), tint.green(), tint.blue(), 38));
        const QString symbol = kind_ == WorkLogMediaKind::Audio ? QStringLiteral("waveform") : QStringLiteral("doc.fill");
        // The symbol spans 26 to 54 across and 20 to 48 down: centred sideways, but 6 pixels above
        // the middle to clear the band that starts at 60.
        painter.drawPixmap(QRect((kSide - 28) / 2, kSide / 2 - 6 - 14, 28, 28),
                           symbolPixmap(symbol, 28, tint, devicePixelRatioF()));
    } else if (!picture_.isNull()) {
        // Aspect fill: the picture covers the tile and is cut at its sides.
        const QSizeF covered = QSizeF(picture_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        // A 400 × 200 picture is scaled to 160 × 80 and starts at x = (80 - 160) / 2 = -40, so 40
        // pixels are cut on each side.
        const QRectF target((width() - covered.width()) / 2, (height() - covered.height()) / 2, covered.width(),
                            covered.height());
        painter.drawPixmap(target, picture_, QRectF(picture_.rect()));
    }
    const QRect band(0, kSide - kCaptionHeight, kSide, kCaptionHeight);
    painter.fillRect(band, QColor(0, 0, 0, 115));
    painter.setPen(Qt::white);
    painter.setFont(FormStyle::font(12, QFont::Medium));
    painter.drawText(band, Qt::AlignCenter, caption_);
}

void WorkLogMediaTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the tile does not open it, so a press can be cancelled by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onOpen) {
        onOpen();
    }
}
