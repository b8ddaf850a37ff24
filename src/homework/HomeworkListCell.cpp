#include "homework/HomeworkListCell.h"

#include "homework/HomeworkListModel.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr int kSide = 16;
constexpr int kTop = 14;
constexpr int kBadgeHeight = 22;
constexpr int kMetaGap = 6;
constexpr int kBottom = 12;
constexpr int kChevronRoom = 28;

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

int metaWidth(const QStyleOptionViewItem& option)
{
    return qMax(40, option.rect.width() - 2 * kSide - kChevronRoom);
}

QRectF metaBounds(const QStyleOptionViewItem& option, const QString& meta)
{
    const QFontMetricsF metrics(metaFont());
    const QRectF all = metrics.boundingRect(QRectF(0, 0, metaWidth(option), 0), Qt::TextWordWrap, meta);
    return QRectF(0, 0, all.width(), qMin(all.height(), 2 * metrics.lineSpacing()));
}

} // namespace

HomeworkListCell::HomeworkListCell(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize HomeworkListCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRectF meta = metaBounds(option, index.data(HomeworkListModel::MetaTextRole).toString());
    return QSize(option.rect.width(), kTop + kBadgeHeight + kMetaGap + qCeil(meta.height()) + kBottom);
}

void HomeworkListCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    QColor background = AppTheme::Colors::card();
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        background = background.darker(option.state & QStyle::State_Selected ? 108 : 103);
    }
    painter->fillRect(row, background);

    // Badge: the subject in its colour on the colour at 0.12.
    const QString badge = index.data(HomeworkListModel::BadgeTextRole).toString();
    QColor tint = index.data(HomeworkListModel::BadgeColorRole).value<QColor>();
    const QFontMetricsF badgeMetrics(badgeFont());
    const QRectF badgeRect(row.left() + kSide, row.top() + kTop, qCeil(badgeMetrics.horizontalAdvance(badge)),
                           kBadgeHeight);
    QColor fill = tint;
    fill.setAlphaF(0.12);
    QPainterPath pill;
    pill.addRoundedRect(badgeRect, 10, 10);
    painter->fillPath(pill, fill);
    painter->setFont(badgeFont());
    painter->setPen(tint);
    painter->drawText(badgeRect, Qt::AlignCenter, badge);

    // Title beside the badge, on one line.
    const QFontMetricsF titleMetrics(titleFont());
    const double titleLeft = badgeRect.right() + 8;
    const double titleWidth = row.right() - kChevronRoom - titleLeft;
    painter->setFont(titleFont());
    painter->setPen(AppTheme::Colors::title().color());
    painter->drawText(QRectF(titleLeft, badgeRect.top() - 4, titleWidth, kBadgeHeight + 8), Qt::AlignVCenter,
                      titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, titleWidth));

    // Meta below the badge, at most two lines.
    const QString meta = index.data(HomeworkListModel::MetaTextRole).toString();
    const QRectF metaRect(row.left() + kSide, badgeRect.bottom() + kMetaGap, metaWidth(option),
                          metaBounds(option, meta).height());
    painter->setFont(metaFont());
    painter->setPen(AppTheme::Colors::subtitle().color());
    painter->setClipRect(metaRect);
    painter->drawText(metaRect, Qt::TextWordWrap, meta);
    painter->setClipping(false);

    // Disclosure chevron.
    painter->setPen(QPen(AppTheme::Colors::subtitle().color(), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tip(row.right() - kSide + 2, row.center().y());
    painter->drawPolyline(QList<QPointF>{tip + QPointF(-5, -6), tip, tip + QPointF(-5, 6)});

    // Separator inset 16 on both sides.
    painter->setPen(QPen(AppTheme::Colors::separator().color(), 1));
    painter->drawLine(QPointF(row.left() + kSide, row.bottom() + 0.5), QPointF(row.right() - kSide, row.bottom() + 0.5));
    painter->restore();
}
