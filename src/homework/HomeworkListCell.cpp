/*
 * Measures and paints one row of the homework list through two free functions handed to the list
 * delegate. Both take their texts from the model's roles and their spacing from the same
 * constants, so a change of layout has to be made in the height and in the painting alike.
 */
#include "homework/HomeworkListCell.h"

#include "homework/HomeworkListModel.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace {

constexpr int kSide = 16;
constexpr int kTop = 14;
constexpr int kBadgeHeight = 22;
constexpr int kMetaGap = 6;
constexpr int kBottom = 12;
constexpr int kChevronRoom = 28;

// Shared by measuring and painting, so the text wraps at the same places in both. A row 360 wide
// leaves 360 - 32 - 28 = 300; the floor of 40 keeps the width positive in a very narrow list.
int metaWidth(const QStyleOptionViewItem& option)
{
    return qMax(40, option.rect.width() - 2 * kSide - kChevronRoom);
}

int homeworkRowHeight(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const qreal meta = ListCellPaint::wrappedHeight(ListCellPaint::metaFont(), metaWidth(option),
                                                    index.data(HomeworkListModel::MetaTextRole).toString());
    // The fixed parts add up to 54. A meta text 17.2 high is rounded up to 18, giving 72, so the
    // last line does not lose a fraction of a pixel.
    return kTop + kBadgeHeight + kMetaGap + qCeil(meta) + kBottom;
}

void paintHomeworkRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QRect row = option.rect;

    // Badge: the subject in its colour on the colour at 0.12.
    const QString badge = index.data(HomeworkListModel::BadgeTextRole).toString();
    // No padding is added here: the badge text already carries two spaces on either side.
    const QRectF badgeRect(row.left() + kSide, row.top() + kTop,
                           qCeil(QFontMetricsF(ListCellPaint::badgeFont()).horizontalAdvance(badge)),
                           kBadgeHeight);
    ListCellPaint::badge(painter, badgeRect, badge,
                         index.data(HomeworkListModel::BadgeColorRole).value<QColor>(),
                         ListCellPaint::badgeFont(), 10);

    // Title beside the badge, on one line.
    const double titleLeft = badgeRect.right() + 8;
    ListCellPaint::line(
        painter,
        QRectF(titleLeft, badgeRect.top() - 4, row.right() - kChevronRoom - titleLeft, kBadgeHeight + 8),
        index.data(Qt::DisplayRole).toString(), ListCellPaint::titleFont(), AppTheme::Colors::title());

    // Meta below the badge, at most two lines.
    const QString meta = index.data(HomeworkListModel::MetaTextRole).toString();
    const QRectF metaRect(row.left() + kSide, badgeRect.bottom() + kMetaGap, metaWidth(option),
                          ListCellPaint::wrappedHeight(ListCellPaint::metaFont(), metaWidth(option), meta));
    painter->setClipRect(metaRect);
    ListCellPaint::wrapped(painter, metaRect, meta, ListCellPaint::metaFont(), AppTheme::Colors::subtitle());
    // Clipping ends here because the chevron and the separator lie outside the meta rectangle.
    painter->setClipping(false);

    ListCellPaint::chevron(painter, QPointF(row.right() - kSide + 2, row.center().y()),
                           AppTheme::Colors::subtitle());
    ListCellPaint::separator(painter, row, row.left() + kSide, row.right() - kSide);
}

} // namespace

HomeworkListCell::HomeworkListCell(QObject* parent)
    : ListCellDelegate(homeworkRowHeight, paintHomeworkRow, parent)
{
}
