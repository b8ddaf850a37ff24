/*
 * Paints one record as a card with a square photo, an album badge, a caption and a line with the
 * day and photo count. bind() copies the record and works out the first photo's path; paintEvent()
 * draws from these two alone. Each paint asks the thumbnail cache for the image, and while it is
 * not ready the tinted square is shown. The cache's callback then requests a repaint, which picks
 * the image up.
 */
#include "class_building/SceneryCell.h"

#include "class_building/SceneryPhotoStore.h"
#include "platform/ThumbnailCache.h"
#include "storage/StudentDateFormat.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

// Passed to the cache as it is, whatever the cell's current width.
constexpr int kDecodeSide = 480;

} // namespace

SceneryCell::SceneryCell(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("sceneryCell"));
    setCursor(Qt::PointingHandCursor);
}

void SceneryCell::bind(const SceneryRecord& record)
{
    record_ = record;
    // A record without photos and a photo whose path cannot be resolved both end up with an empty
    // path.
    photoPath_ = record.photos.isEmpty()
                     ? QString()
                     : SceneryPhotoStore::files().absolutePath(record.photos.first()).value_or(QString());
    // The caption is painted by hand and the button's own text is not set, so screen readers need
    // it here.
    setAccessibleName(record.title);
    update();
}

QString SceneryCell::metaText() const
{
    QStringList parts{StudentDateFormat::shortForm(record_.occurDate)};
    if (!record_.photos.isEmpty()) {
        parts << QStringLiteral("%1 张").arg(record_.photos.size());
    }
    return parts.join(QStringLiteral("  ·  "));
}

void SceneryCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 14, 14);
    // Everything painted from here on is cut to the rounded card, including the photo's upper
    // corners.
    painter.setClipPath(card);
    painter.fillRect(rect(), AppTheme::Colors::card().color());

    // The side equals the cell's width, so the cell must be taller than wide for the caption and
    // the day to show below.
    const QRectF photo(0, 0, width(), width());
    const QColor tint = sceneryAlbumTint(record_.album);
    // Decoded off the window's thread: a photo from a backup may take a moment.
    const QImage image =
        ThumbnailCache::ready(photoPath_, kDecodeSide, this, [this] { update(); }).value_or(QImage());
    if (image.isNull()) {
        QColor faint = tint;
        faint.setAlphaF(0.12);
        painter.fillRect(photo, faint);
    } else {
        painter.fillRect(photo, AppTheme::Colors::inputFill().color());
        // Scales to cover the square, with the excess cut off evenly by the centring below. A 400
        // by 300 image in a 200 wide cell becomes 266 by 200 and is drawn from x = -33, losing 33
        // on each side.
        const QSize filled = image.size().scaled(photo.size().toSize(), Qt::KeepAspectRatioByExpanding);
        painter.save();
        // Intersecting keeps the rounded card clip in force; replacing it would give the photo
        // square corners. The restore() below brings the card clip back for the texts.
        painter.setClipRect(photo, Qt::IntersectClip);
        painter.drawImage(QRectF(photo.center().x() - filled.width() / 2.0, photo.center().y() - filled.height() / 2.0,
                                 filled.width(), filled.height()),
                          image);
        painter.restore();
    }

    const QString badge = QStringLiteral("  %1  ").arg(sceneryAlbumTitle(record_.album));
    const QFont badgeFont = FormStyle::font(12, QFont::Medium);
    // The width is measured with the font used for drawing, and the blanks around the title are
    // part of the measured text, so the pill fits any album title with some room at the sides.
    const QRectF badgeRect(8, 8, QFontMetricsF(badgeFont).horizontalAdvance(badge), 20);
    QPainterPath pill;
    pill.addRoundedRect(badgeRect, 10, 10);
    painter.fillPath(pill, QColor(255, 255, 255, 235));
    painter.setFont(badgeFont);
    painter.setPen(tint);
    painter.drawText(badgeRect, Qt::AlignCenter, badge);

    const QFont titleFont = FormStyle::font(15, QFont::DemiBold);
    // The height comes from the font, and the day line hangs below this rectangle, so the two do
    // not overlap if the font grows.
    const QRectF titleRect(10, photo.bottom() + 8, width() - 20, QFontMetricsF(titleFont).height());
    painter.setFont(titleFont);
    painter.setPen(AppTheme::Colors::title().color());
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(record_.title, Qt::ElideRight, titleRect.width()));
    painter.setFont(FormStyle::font(12));
    painter.setPen(AppTheme::Colors::subtitle().color());
    painter.drawText(QRectF(10, titleRect.bottom() + 2, width() - 20, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     metaText());
}
