#include "grades/GradeRankCell.h"

#include "grades/GradeRankRows.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"
#include "ui_kit/SymbolIcon.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kHeight = 60;
constexpr int kSide = 12;
constexpr int kRankWidth = 36;
constexpr int kGap = 8;
constexpr int kChevronGap = 4;
constexpr int kChevronSize = 14;
constexpr int kLineGap = 2;
constexpr int kSeparatorLeft = 56;
constexpr int kSeparatorRight = 16;

QFont valueFont()
{
    return FormStyle::font(17, QFont::DemiBold);
}

// A line as high as a label showing Chinese and Latin in `font`.
int lineHeight(const QFont& font)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, QStringLiteral("学Ag")).height();
}

void paintRankRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QRect row = option.rect;
    const bool ranked = index.data(GradeRankRows::RankedRole).toBool();
    int left = row.left() + kSide;
    ListCellPaint::line(painter, QRectF(left, row.top(), kRankWidth, row.height()),
                        index.data(GradeRankRows::BadgeTextRole).toString(), FormStyle::font(19, QFont::Bold),
                        (ranked ? AppTheme::Colors::primary() : AppTheme::Colors::placeholder()).color(),
                        Qt::AlignCenter);
    left += kRankWidth + kGap;

    int right = row.right() + 1 - kSide;
    painter->drawPixmap(right - kChevronSize, row.top() + (row.height() - kChevronSize) / 2,
                        SymbolIcon::pixmap(QStringLiteral("chevron.right"), kChevronSize,
                                           AppTheme::Colors::placeholder(), painter->device()->devicePixelRatioF()));
    right -= kChevronSize + kChevronGap;
    const QString value = index.data(GradeRankRows::ValueTextRole).toString();
    const int valueWidth = value.isEmpty() ? 0 : QFontMetrics(valueFont()).horizontalAdvance(value);
    ListCellPaint::line(painter, QRectF(right - valueWidth, row.top(), valueWidth, row.height()), value, valueFont(),
                        AppTheme::Colors::title(), Qt::AlignRight | Qt::AlignVCenter);
    right -= valueWidth + kGap;

    const int nameHeight = lineHeight(ListCellPaint::titleFont());
    const int numberHeight = lineHeight(ListCellPaint::metaFont());
    const int top = row.top() + (row.height() - nameHeight - kLineGap - numberHeight) / 2;
    ListCellPaint::line(painter, QRectF(left, top, right - left, nameHeight), index.data(Qt::DisplayRole).toString(),
                        ListCellPaint::titleFont(), AppTheme::Colors::title());
    ListCellPaint::line(painter, QRectF(left, top + nameHeight + kLineGap, right - left, numberHeight),
                        index.data(GradeRankRows::MetaTextRole).toString(), ListCellPaint::metaFont(),
                        AppTheme::Colors::subtitle());
    ListCellPaint::separator(painter, row, row.left() + kSeparatorLeft, row.right() + 1 - kSeparatorRight);
}

} // namespace

GradeRankCell::GradeRankCell(QObject* parent)
    : ListCellDelegate([](const QStyleOptionViewItem&, const QModelIndex&) { return kHeight; }, paintRankRow, parent)
{
}
