/*
 * Draws one row of the exam list: a badge on the left, a title with two smaller lines beside it,
 * then a chevron and a separator. The constructor hands the height function and the paint function
 * to ListCellDelegate. Both use the same margins and fonts, so a change to the text lines has to
 * be made in each.
 */
#include "grades/ExamListCell.h"

#include "grades/ExamListModel.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr int kSide = 16;
constexpr int kBadgeWidth = 52;
constexpr int kBadgeHeight = 24;
constexpr int kBadgeGap = 12;
constexpr int kVertical = 12;
constexpr int kLineGap = 4;
constexpr int kChevronRoom = 28;

QFont examSmallFont()
{
    return FormStyle::font(14);
}

int examRowHeight(const QStyleOptionViewItem&, const QModelIndex&)
{
    const QFontMetricsF title(ListCellPaint::titleFont());
    const QFontMetricsF small(examSmallFont());
    // Has to equal the room paintExamRow uses: with a title 22 high and small lines of 18 this is
    // 24 + 22 + 44 = 90. Shorter fonts fall back to the minimum of 88.
    const double height = 2 * kVertical + title.height() + 2 * (kLineGap + small.height());
    return qMax(88, int(std::ceil(height)));
}

void paintExamRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QRect row = option.rect;

    const QRectF badge(row.left() + kSide, row.center().y() - kBadgeHeight / 2.0, kBadgeWidth, kBadgeHeight);
    ListCellPaint::badge(painter, badge, index.data(ExamListModel::BadgeTextRole).toString(),
                         index.data(ExamListModel::BadgeColorRole).value<QColor>(),
                         FormStyle::font(13, QFont::DemiBold), 12);

    const double left = badge.right() + kBadgeGap;
    // In a row 360 wide that starts at 0, the text begins at 80 and row.right() is 359, leaving
    // 251 before the chevron's room.
    const double width = row.right() - kChevronRoom - left;
    double top = row.top() + kVertical;
    const auto textLine = [&](const QString& text, const QFont& font, const QColor& color) {
        const double height = QFontMetricsF(font).height();
        ListCellPaint::line(painter, QRectF(left, top, width, height), text, font, color);
        top += height + kLineGap;
    };
    textLine(index.data(Qt::DisplayRole).toString(), ListCellPaint::titleFont(), AppTheme::Colors::title());
    textLine(index.data(ExamListModel::MetaTextRole).toString(), examSmallFont(),
             AppTheme::Colors::subtitle());
    textLine(index.data(ExamListModel::StatTextRole).toString(), examSmallFont(), AppTheme::Colors::label());

    ListCellPaint::chevron(painter, QPointF(row.right() - kSide + 2, row.center().y()),
                           AppTheme::Colors::subtitle());
    ListCellPaint::separator(painter, row, row.left() + kSide, row.right() - kSide);
}

} // namespace

ExamListCell::ExamListCell(QObject* parent)
    : ListCellDelegate(examRowHeight, paintExamRow, parent)
{
}
