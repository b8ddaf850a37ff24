#include "ui_kit/ListCellPaint.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>

namespace ListCellPaint {

QFont titleFont()
{
    return FormStyle::font(17, QFont::DemiBold);
}

QFont metaFont()
{
    return FormStyle::font(13);
}

QFont badgeFont()
{
    return FormStyle::font(12, QFont::Medium);
}

void background(QPainter* painter, const QStyleOptionViewItem& option)
{
    QColor card = AppTheme::Colors::card();
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        card = card.darker(option.state & QStyle::State_Selected ? 108 : 103);
    }
    painter->fillRect(option.rect, card);
}

void badge(QPainter* painter, const QRectF& rect, const QString& text, const QColor& tint, const QFont& font,
           qreal radius)
{
    QColor fill = tint;
    fill.setAlphaF(0.12f);
    QPainterPath pill;
    pill.addRoundedRect(rect, radius, radius);
    painter->fillPath(pill, fill);
    painter->setFont(font);
    painter->setPen(tint);
    painter->drawText(rect, Qt::AlignCenter,
                      QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width()));
}

void line(QPainter* painter, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
          Qt::Alignment alignment)
{
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, alignment, QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width()));
}

qreal wrappedHeight(const QFont& font, qreal width, const QString& text, int lines)
{
    const QFontMetricsF metrics(font);
    const QRectF all = metrics.boundingRect(QRectF(0, 0, width, 0), Qt::TextWordWrap, text);
    return qMin(all.height(), lines * metrics.lineSpacing());
}

void wrapped(QPainter* painter, const QRectF& rect, const QString& text, const QFont& font,
             const QColor& color)
{
    painter->setFont(font);
    painter->setPen(color);
    const QFontMetricsF metrics(font);
    const QRectF all = metrics.boundingRect(QRectF(0, 0, rect.width(), 0), Qt::TextWordWrap, text);
    if (all.height() <= rect.height() + 1) {
        painter->drawText(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        return;
    }
    // Too long: the lines that fit, the last one ending in "…".
    const int lines = qMax(1, int(rect.height() / metrics.lineSpacing()));
    const QString elided =
        metrics.elidedText(text, Qt::ElideRight, rect.width() * lines - metrics.averageCharWidth() * lines);
    painter->drawText(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, elided);
}

void chevron(QPainter* painter, const QPointF& tip, const QColor& color)
{
    painter->setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(QList<QPointF>{tip + QPointF(-5, -6), tip, tip + QPointF(-5, 6)});
}

void separator(QPainter* painter, const QRect& row, qreal left, qreal right)
{
    painter->fillRect(QRectF(left, row.bottom(), right - left, 1), AppTheme::Colors::separator().color());
}

} // namespace ListCellPaint
