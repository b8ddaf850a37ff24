/*
 * Measures and paints one countdown row, with the day count and its unit in a fixed column on the
 * left and the title, optional pin text and wrapped meta text beside it. Both functions use
 * metaHeight() for the wrapped text, so a row is measured with the height the text is drawn in.
 * The content comes from the model's roles, and nothing is kept between calls.
 */
#include "countdowns/CountdownCell.h"

#include "countdowns/CountdownListModel.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace {

constexpr int kColumnLeft = 12;
constexpr int kColumn = 64;
constexpr int kTop = 12;
constexpr int kBottom = 12;
constexpr int kTrailing = 28;

int textLeft(const QRect& row)
{
    return row.left() + kColumnLeft + kColumn + 10;
}

qreal metaHeight(const QRect& row, const QString& meta)
{
    // A row 400 wide starting at 0 has right() 399, which leaves 399 - 28 - 86 = 285 for the text.
    // The minimum of 40 keeps the wrapping width positive in a very narrow view.
    return ListCellPaint::wrappedHeight(ListCellPaint::metaFont(),
                                        qMax(40, row.right() - kTrailing - textLeft(row)), meta);
}

int countdownRowHeight(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const qreal title = QFontMetricsF(ListCellPaint::titleFont()).height();
    const qreal meta = metaHeight(option.rect, index.data(CountdownListModel::MetaTextRole).toString());
    // The day column ends at 12 + 36 + 18 = 66, so the minimum of 76 has room for it. A title of
    // 20 with a meta text of 16 adds up to 64 and gets 76; a meta text of 32 gives 80.
    return qMax(76, kTop + qCeil(title + 4 + meta) + kBottom);
}

void paintCountdownRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QRect row = option.rect;

    const QRectF column(row.left() + kColumnLeft, row.top() + kTop, kColumn, 36);
    QFont days = FormStyle::font(29, QFont::Bold);
    const QString daysText = index.data(CountdownListModel::DaysTextRole).toString();
    // Shrinks the number pixel by pixel until it fits the column, but not below 12. This needs a
    // font sized in pixels: pixelSize() is -1 for one sized in points, and the loop would not run.
    while (days.pixelSize() > 12 && QFontMetricsF(days).horizontalAdvance(daysText) > kColumn) {
        days.setPixelSize(days.pixelSize() - 1);
    }
    painter->setFont(days);
    painter->setPen(index.data(CountdownListModel::DaysColorRole).value<QColor>());
    painter->drawText(column, Qt::AlignCenter, daysText);
    painter->setFont(FormStyle::font(12, QFont::Medium));
    painter->setPen(AppTheme::Colors::subtitle().color());
    painter->drawText(QRectF(column.left(), column.bottom(), kColumn, 18), Qt::AlignCenter,
                      index.data(CountdownListModel::UnitTextRole).toString());

    const qreal left = textLeft(row);
    const qreal right = row.right() - kTrailing;
    const QString pin = index.data(CountdownListModel::PinTextRole).toString();
    const QFont pinFont = FormStyle::font(12, QFont::Medium);
    // The extra 8 is the gap between title and pin, since the pin is drawn right-aligned in this
    // width. Without a pin the title gets the full width.
    const qreal pinWidth = pin.isEmpty() ? 0 : QFontMetricsF(pinFont).horizontalAdvance(pin) + 8;
    const QFont titleFont = ListCellPaint::titleFont();
    const qreal titleHeight = QFontMetricsF(titleFont).height();
    const QRectF titleRect(left, row.top() + kTop, right - left - pinWidth, titleHeight);
    ListCellPaint::line(painter, titleRect, index.data().toString(), titleFont, AppTheme::Colors::title());
    if (!pin.isEmpty()) {
        painter->setFont(pinFont);
        painter->setPen(QColor(217, 119, 6));
        painter->drawText(QRectF(right - pinWidth, titleRect.top(), pinWidth, titleHeight),
                          Qt::AlignRight | Qt::AlignVCenter, pin);
    }
    const QString meta = index.data(CountdownListModel::MetaTextRole).toString();
    painter->setFont(ListCellPaint::metaFont());
    painter->setPen(AppTheme::Colors::subtitle().color());
    painter->drawText(QRectF(left, titleRect.bottom() + 4, right - left, metaHeight(row, meta)),
                      Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, meta);

    ListCellPaint::chevron(painter, QPointF(row.right() - 14, row.center().y()),
                           AppTheme::Colors::placeholder());
    ListCellPaint::separator(painter, row, row.left() + 88, row.right() - 16);
}

} // namespace

CountdownCell::CountdownCell(QObject* parent)
    : ListCellDelegate(countdownRowHeight, paintCountdownRow, parent)
{
}
