#include "grades/ExamListCell.h"

#include "grades/ExamListModel.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSide = 16;
constexpr int kBadgeWidth = 52;
constexpr int kBadgeHeight = 24;
constexpr int kBadgeGap = 12;
constexpr int kVertical = 12;
constexpr int kLineGap = 4;
constexpr int kChevronRoom = 28;

QFont titleFont()
{
    return FormStyle::font(17, QFont::DemiBold);
}

QFont smallFont()
{
    return FormStyle::font(14);
}

} // namespace

ExamListCell::ExamListCell(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize ExamListCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QFontMetricsF title(titleFont());
    const QFontMetricsF small(smallFont());
    const double height = 2 * kVertical + title.height() + 2 * (kLineGap + small.height());
    return QSize(option.rect.width(), qMax(88, int(std::ceil(height))));
}

void ExamListCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    QColor background = AppTheme::Colors::card();
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        background = background.darker(option.state & QStyle::State_Selected ? 108 : 103);
    }
    painter->fillRect(row, background);

    const QColor tint = index.data(ExamListModel::BadgeColorRole).value<QColor>();
    const QRectF badge(row.left() + kSide, row.center().y() - kBadgeHeight / 2.0, kBadgeWidth, kBadgeHeight);
    QColor fill = tint;
    fill.setAlphaF(0.12);
    QPainterPath pill;
    pill.addRoundedRect(badge, 12, 12);
    painter->fillPath(pill, fill);
    painter->setFont(FormStyle::font(13, QFont::DemiBold));
    painter->setPen(tint);
    const QString badgeText = index.data(ExamListModel::BadgeTextRole).toString();
    painter->drawText(badge, Qt::AlignCenter,
                      QFontMetricsF(painter->font()).elidedText(badgeText, Qt::ElideRight, kBadgeWidth - 4));

    const double left = badge.right() + kBadgeGap;
    const double width = row.right() - kChevronRoom - left;
    double top = row.top() + kVertical;
    const auto line = [&](const QString& text, const QFont& font, const QColor& color) {
        const QFontMetricsF metrics(font);
        painter->setFont(font);
        painter->setPen(color);
        painter->drawText(QRectF(left, top, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(text, Qt::ElideRight, width));
        top += metrics.height() + kLineGap;
    };
    line(index.data(Qt::DisplayRole).toString(), titleFont(), AppTheme::Colors::title());
    line(index.data(ExamListModel::MetaTextRole).toString(), smallFont(), AppTheme::Colors::subtitle());
    line(index.data(ExamListModel::StatTextRole).toString(), smallFont(), AppTheme::Colors::label());

    painter->setPen(QPen(AppTheme::Colors::subtitle().color(), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tip(row.right() - kSide + 2, row.center().y());
    painter->drawPolyline(QList<QPointF>{tip + QPointF(-5, -6), tip, tip + QPointF(-5, 6)});

    painter->setPen(QPen(AppTheme::Colors::separator().color(), 1));
    painter->drawLine(QPointF(row.left() + kSide, row.bottom() + 0.5), QPointF(row.right() - kSide, row.bottom() + 0.5));
    painter->restore();
}
