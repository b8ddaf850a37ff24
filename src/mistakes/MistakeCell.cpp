#include "mistakes/MistakeCell.h"

#include "mistakes/MistakeListModel.h"
#include "platform/ThumbnailCache.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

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

QFont badgeFont()
{
    return FormStyle::font(12, QFont::Medium);
}

QFont titleFont()
{
    return FormStyle::font(17, QFont::DemiBold);
}

QFont metaFont()
{
    return FormStyle::font(13);
}

int textWidth(const QStyleOptionViewItem& option)
{
    return qMax(60, option.rect.width() - 2 * kSide - kThumb - kGap - kChevronRoom);
}

// The height of `text` wrapped to the width, at most two lines.
qreal twoLineHeight(const QFont& font, int width, const QString& text)
{
    const QFontMetricsF metrics(font);
    const QRectF all = metrics.boundingRect(QRectF(0, 0, width, 0), Qt::TextWordWrap, text);
    return qMin(all.height(), 2 * metrics.lineSpacing());
}

void drawTwoLines(QPainter* painter, const QFont& font, const QRectF& rect, const QString& text)
{
    painter->setFont(font);
    const QFontMetricsF metrics(font);
    const QRectF all = metrics.boundingRect(QRectF(0, 0, rect.width(), 0), Qt::TextWordWrap, text);
    if (all.height() <= rect.height() + 1) {
        painter->drawText(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        return;
    }
    // Too long for two lines: the first line as it wraps, the second ending in "…".
    const QString elided = metrics.elidedText(text, Qt::ElideRight, rect.width() * 2 - metrics.averageCharWidth() * 2);
    painter->drawText(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, elided);
}

} // namespace

MistakeCell::MistakeCell(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize MistakeCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = textWidth(option);
    const qreal text = kBadgeHeight + kLineGap + twoLineHeight(titleFont(), width, index.data().toString()) + kLineGap +
                       twoLineHeight(metaFont(), width, index.data(MistakeListModel::MetaTextRole).toString());
    return QSize(option.rect.width(), kTop + qMax(kThumb, qCeil(text)) + kBottom);
}

void MistakeCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    QColor background = AppTheme::Colors::card();
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        background = background.darker(option.state & QStyle::State_Selected ? 108 : 103);
    }
    painter->fillRect(row, background);
    const QColor tint = index.data(MistakeListModel::BadgeColorRole).value<QColor>();
    QColor faint = tint;
    faint.setAlphaF(0.12);

    // Thumbnail.
    const QRectF thumbRect(row.left() + kSide, row.top() + kTop, kThumb, kThumb);
    QPainterPath thumbClip;
    thumbClip.addRoundedRect(thumbRect, 8, 8);
    const QImage thumb =
        ThumbnailCache::image(index.data(MistakeListModel::ThumbPathRole).toString(), kThumbDecode);
    painter->save();
    painter->setClipPath(thumbClip);
    if (thumb.isNull()) {
        painter->fillRect(thumbRect, faint);
    } else {
        painter->fillRect(thumbRect, AppTheme::Colors::inputFill().color());
        const QSize filled = thumb.size().scaled(kThumb, kThumb, Qt::KeepAspectRatioByExpanding);
        const QRectF target(thumbRect.center().x() - filled.width() / 2.0,
                            thumbRect.center().y() - filled.height() / 2.0, filled.width(), filled.height());
        painter->drawImage(target, thumb);
    }
    painter->restore();

    // Badge.
    const qreal left = thumbRect.right() + kGap;
    const int width = textWidth(option);
    const QString badge = QStringLiteral("  %1  ").arg(index.data(MistakeListModel::BadgeTextRole).toString());
    const QFontMetricsF badgeMetrics(badgeFont());
    const QRectF badgeRect(left, row.top() + kTop, qMax<qreal>(44, badgeMetrics.horizontalAdvance(badge)), kBadgeHeight);
    QPainterPath pill;
    pill.addRoundedRect(badgeRect, 10, 10);
    painter->fillPath(pill, faint);
    painter->setPen(tint);
    painter->setFont(badgeFont());
    painter->drawText(badgeRect, Qt::AlignCenter, badge);

    // Title and meta.
    const bool mastered = index.data(MistakeListModel::MasteredRole).toBool();
    const QString title = index.data().toString();
    const QString meta = index.data(MistakeListModel::MetaTextRole).toString();
    const qreal titleHeight = twoLineHeight(titleFont(), width, title);
    const QRectF titleRect(left, badgeRect.bottom() + kLineGap, width, titleHeight);
    painter->setPen(mastered ? AppTheme::Colors::subtitle().color() : AppTheme::Colors::title().color());
    drawTwoLines(painter, titleFont(), titleRect, title);
    painter->setPen(AppTheme::Colors::subtitle().color());
    drawTwoLines(painter, metaFont(),
                 QRectF(left, titleRect.bottom() + kLineGap, width, twoLineHeight(metaFont(), width, meta)), meta);

    // Disclosure chevron and separator.
    painter->setPen(QPen(AppTheme::Colors::placeholder().color(), 1.6));
    const QPointF tip(row.right() - kSide, row.center().y());
    painter->drawPolyline(QList<QPointF>{tip + QPointF(-5, -6), tip, tip + QPointF(-5, 6)});
    painter->fillRect(QRectF(row.left() + kSide, row.bottom(), row.width() - 2 * kSide, 1),
                      AppTheme::Colors::separator().color());
    painter->restore();
}
