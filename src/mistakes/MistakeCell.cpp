/*
 * Measures and paints the rows of the mistake list through two free functions handed to
 * ListCellDelegate. Both take their text width from textWidth() and their text heights from
 * ListCellPaint::wrappedHeight(), which is what keeps the painted lines inside the measured row.
 * The photo comes from ThumbnailCache, which may not have it yet; the row is then painted with a
 * tinted square and the viewport is repainted later.
 */
#include "mistakes/MistakeCell.h"

#include "mistakes/MistakeListModel.h"
#include "platform/ThumbnailCache.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr int kSide = 16;
constexpr int kTop = 12;
constexpr int kThumb = 56;
constexpr int kThumbDecode = 140;
constexpr int kGap = 12;
constexpr int kBadgeHeight = 22;
constexpr int kLineGap = 4;
constexpr int kBottom = 12;
constexpr int kChevronRoom = 24;

int textWidth(const QStyleOptionViewItem& option)
{
    // What is left beside the thumbnail and the chevron: a row 360 wide gives 360 - 32 - 56 - 12 -
    // 24 = 236. The floor of 60 keeps the wrapping width positive when the view is very narrow or
    // not laid out yet.
    return qMax(60, option.rect.width() - 2 * kSide - kThumb - kGap - kChevronRoom);
}

int mistakeRowHeight(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const int width = textWidth(option);
    const qreal text =
        kBadgeHeight + kLineGap +
        ListCellPaint::wrappedHeight(ListCellPaint::titleFont(), width, index.data().toString()) + kLineGap +
        ListCellPaint::wrappedHeight(ListCellPaint::metaFont(), width,
                                     index.data(MistakeListModel::MetaTextRole).toString());
    // A short text leaves the thumbnail to set the height, so no row is lower than 12 + 56 + 12 =
    // 80. Any change to the vertical steps in mistakeRowHeight() must be made in paintMistakeRow()
    // as well, or the text and the row drift apart.
    return kTop + qMax(kThumb, qCeil(text)) + kBottom;
}

// The row's photo once it is decoded, off the window's thread: a photo from a
// backup may take a moment, and the list stays live meanwhile.
QImage shownThumbnail(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    QWidget* viewport = view ? view->viewport() : nullptr;
    // The callback repaints the whole viewport rather than one row, because the index may have
    // moved or gone by the time the photo is decoded. The viewport is also passed on its own,
    // beside the callback that uses it.
    const std::optional<QImage> decoded =
        ThumbnailCache::ready(index.data(MistakeListModel::ThumbPathRole).toString(), kThumbDecode, viewport,
                              [viewport] { viewport->update(); });
    return decoded.value_or(QImage());
}

void paintMistakeRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QRect row = option.rect;
    const QColor tint = index.data(MistakeListModel::BadgeColorRole).value<QColor>();
    QColor faint = tint;
    faint.setAlphaF(0.12);

    // Thumbnail.
    const QRectF thumbRect(row.left() + kSide, row.top() + kTop, kThumb, kThumb);
    QPainterPath thumbClip;
    thumbClip.addRoundedRect(thumbRect, 8, 8);
    const QImage thumb = shownThumbnail(option, index);
    // The rounded clip must not reach the badge and the text, so it is undone by the restore()
    // after the photo.
    painter->save();
    painter->setClipPath(thumbClip);
    if (thumb.isNull()) {
        painter->fillRect(thumbRect, faint);
    } else {
        painter->fillRect(thumbRect, AppTheme::Colors::inputFill().color());
        // Covers the square and lets the clip cut off the excess: a 140 x 105 photo becomes 74 x
        // 56, is centred, and loses 9 on the left and on the right.
        const QSize filled = thumb.size().scaled(kThumb, kThumb, Qt::KeepAspectRatioByExpanding);
        const QRectF target(thumbRect.center().x() - filled.width() / 2.0,
                            thumbRect.center().y() - filled.height() / 2.0, filled.width(), filled.height());
        painter->drawImage(target, thumb);
    }
    painter->restore();

    // Badge.
    const qreal left = thumbRect.right() + kGap;
    const int width = textWidth(option);
    // The spaces are the badge's side padding. They are measured together with the text, so the
    // badge widens with them; 44 is its least width.
    const QString badge = QStringLiteral("  %1  ").arg(index.data(MistakeListModel::BadgeTextRole).toString());
    const QFontMetricsF badgeMetrics(ListCellPaint::badgeFont());
    const QRectF badgeRect(left, row.top() + kTop, qMax<qreal>(44, badgeMetrics.horizontalAdvance(badge)), kBadgeHeight);
    ListCellPaint::badge(painter, badgeRect, badge, tint, ListCellPaint::badgeFont(), 10);

    // Title and meta.
    const bool mastered = index.data(MistakeListModel::MasteredRole).toBool();
    const QString title = index.data().toString();
    const QString meta = index.data(MistakeListModel::MetaTextRole).toString();
    // Starts where the badge ends and uses the same font and width as mistakeRowHeight(), so a
    // title that wraps pushes the meta line down by the height already reserved.
    const QRectF titleRect(left, badgeRect.bottom() + kLineGap, width,
                           ListCellPaint::wrappedHeight(ListCellPaint::titleFont(), width, title));
    ListCellPaint::wrapped(painter, titleRect, title, ListCellPaint::titleFont(),
                           mastered ? AppTheme::Colors::subtitle() : AppTheme::Colors::title());
    ListCellPaint::wrapped(painter,
                           QRectF(left, titleRect.bottom() + kLineGap, width,
                                  ListCellPaint::wrappedHeight(ListCellPaint::metaFont(), width, meta)),
                           meta, ListCellPaint::metaFont(), AppTheme::Colors::subtitle());

    ListCellPaint::chevron(painter, QPointF(row.right() - kSide, row.center().y()),
                           AppTheme::Colors::placeholder());
    ListCellPaint::separator(painter, row, row.left() + kSide, row.right() - kSide);
}

} // namespace

MistakeCell::MistakeCell(QObject* parent)
    : ListCellDelegate(mistakeRowHeight, paintMistakeRow, parent)
{
}
