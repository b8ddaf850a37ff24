/*
 * Paints one row of a ranking list and fixes its height at 60. The delegate hands its base class a
 * height function and paintRankRow, which takes its texts from the model's roles. Painting works
 * inwards from both edges: the badge moves the left limit, the chevron and value move the right
 * one, and the name with its second line gets the width left between them. The value is therefore
 * measured before the name is drawn.
 */
#include "grades/GradeRankCell.h"

#include "grades/GradeRankRows.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"
#include "ui_kit/SymbolIcon.h"

#include <QPainter>

namespace {

constexpr int kRankHeight = 60;
constexpr int kRankSide = 12;
constexpr int kRankColumnWidth = 36;
constexpr int kRankGap = 8;
constexpr int kRankChevronGap = 4;
constexpr int kRankChevronSize = 14;
constexpr int kRankLineGap = 2;
// Equals side 12 + badge 36 + gap 8, so the separator starts under the name; change it together
// with those.
constexpr int kRankSeparatorLeft = 56;
constexpr int kRankSeparatorRight = 16;

QFont valueFont()
{
    return FormStyle::font(17, QFont::DemiBold);
}

void paintRankRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QRect row = option.rect;
    const bool ranked = index.data(GradeRankRows::RankedRole).toBool();
    int left = row.left() + kRankSide;
    ListCellPaint::line(painter, QRectF(left, row.top(), kRankColumnWidth, row.height()),
                        index.data(GradeRankRows::BadgeTextRole).toString(), FormStyle::font(19, QFont::Bold),
                        (ranked ? AppTheme::Colors::primary() : AppTheme::Colors::placeholder()).color(),
                        Qt::AlignCenter);
    left += kRankColumnWidth + kRankGap;

    // QRect::right() is left + width - 1, hence the + 1. For a row from 0 with width 300 this
    // gives 288, the chevron starts at 274, and the value ends at 270.
    int right = row.right() + 1 - kRankSide;
    painter->drawPixmap(right - kRankChevronSize, row.top() + (row.height() - kRankChevronSize) / 2,
                        SymbolIcon::pixmap(QStringLiteral("chevron.right"), kRankChevronSize,
                                           AppTheme::Colors::placeholder(),
                                           painter->device()->devicePixelRatioF()));
    right -= kRankChevronSize + kRankChevronGap;
    const QString value = index.data(GradeRankRows::ValueTextRole).toString();
    const int valueWidth = value.isEmpty() ? 0 : ListCellPaint::wholeWidth(value, valueFont());
    ListCellPaint::line(painter, QRectF(right - valueWidth, row.top(), valueWidth, row.height()), value,
                        valueFont(), AppTheme::Colors::title(), Qt::AlignRight | Qt::AlignVCenter);
    right -= valueWidth + kRankGap;

    const int nameHeight = ListCellPaint::lineHeight(ListCellPaint::titleFont());
    const int numberHeight = ListCellPaint::lineHeight(ListCellPaint::metaFont());
    // Centres the two lines as one block: with heights 22 and 16 the top offset is (60 - 22 - 2 -
    // 16) / 2 = 10.
    const int top = row.top() + (row.height() - nameHeight - kRankLineGap - numberHeight) / 2;
    ListCellPaint::line(painter, QRectF(left, top, right - left, nameHeight),
                        index.data(Qt::DisplayRole).toString(), ListCellPaint::titleFont(),
                        AppTheme::Colors::title());
    ListCellPaint::line(painter, QRectF(left, top + nameHeight + kRankLineGap, right - left, numberHeight),
                        index.data(GradeRankRows::MetaTextRole).toString(), ListCellPaint::metaFont(),
                        AppTheme::Colors::subtitle());
    ListCellPaint::separator(painter, row, row.left() + kRankSeparatorLeft,
                             row.right() + 1 - kRankSeparatorRight);
}

} // namespace

GradeRankCell::GradeRankCell(QObject* parent)
    : ListCellDelegate([](const QStyleOptionViewItem&, const QModelIndex&) { return kRankHeight; },
                       paintRankRow, parent)
{
}
