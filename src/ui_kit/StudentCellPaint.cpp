/*
 * Computes where the parts of a painted student row go and draws them. layout() and height() build
 * on the same text and avatar measures, so a list that reserves height() has room for what
 * layout() places. The painting functions then take the resulting rectangles and keep no state
 * between calls.
 */
#include "ui_kit/StudentCellPaint.h"

#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"
#include "ui_kit/StudentRow.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kGap = 10;
constexpr int kLineGap = 2;

QFont nameFont()
{
    return FormStyle::font(17, QFont::DemiBold);
}

QFont metaFont()
{
    return FormStyle::font(13);
}

int textsHeight()
{
    return ListCellPaint::lineHeight(nameFont()) + kLineGap + ListCellPaint::lineHeight(metaFont());
}

int topHeight()
{
    // The avatar and the text block share one band as high as the taller of them, and layout()
    // centres each in it.
    return std::max(StudentCellPaint::avatarSize, textsHeight());
}

} // namespace

namespace StudentCellPaint {

Geometry layout(const QRect& row, int leadingWidth, int trailingWidth, int belowHeight,
                const QMargins& margins)
{
    const QRect inner = row.marginsRemoved(margins);
    const int top = inner.top();
    Geometry geometry;
    geometry.leading = QRect(inner.left(), top + (topHeight() - avatarSize) / 2, leadingWidth, avatarSize);
    const int textsLeft = inner.left() + (leadingWidth > 0 ? leadingWidth + kGap : 0);
    // QRect::right() is the last pixel inside, hence the + 1. With a row 320 wide at x 0, default
    // margins, a leading width of 36 and a trailing width of 40, the texts run from 62 to 254 and
    // the trailing part from 264 to 304.
    const int textsRight = inner.right() + 1 - (trailingWidth > 0 ? trailingWidth + kGap : 0);
    // A row too narrow for its parts gives the texts zero width, never a negative one.
    const int width = std::max(0, textsRight - textsLeft);
    const int textsTop = top + (topHeight() - textsHeight()) / 2;
    geometry.name = QRectF(textsLeft, textsTop, width, ListCellPaint::lineHeight(nameFont()));
    geometry.meta =
        QRectF(textsLeft, geometry.name.bottom() + kLineGap, width, ListCellPaint::lineHeight(metaFont()));
    geometry.trailing = QRect(textsRight + (trailingWidth > 0 ? kGap : 0), top, trailingWidth, topHeight());
    // Without controls the rectangle is empty and the gap above it goes too, as in height().
    geometry.below =
        belowHeight > 0 ? QRect(inner.left(), top + topHeight() + kGap, inner.width(), belowHeight) : QRect();
    return geometry;
}

// Must add up the same parts as layout(): a change to a gap or band in one has to be made in the
// other, or the controls run out of the row.
int height(int belowHeight, const QMargins& margins)
{
    return margins.top() + topHeight() + (belowHeight > 0 ? kGap + belowHeight : 0) + margins.bottom();
}

void separator(QPainter* painter, const QRect& row)
{
    ListCellPaint::separator(painter, row, row.left() + 16, row.right() + 1 - 16);
}

void avatar(QPainter* painter, const QRect& rect, const QString& name, Gender gender)
{
    // Saved and restored so that the pen, brush and font set here do not leak into what the cell
    // paints next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(StudentRow::avatarColor(gender));
    painter->drawEllipse(QRectF(rect));
    painter->setPen(Qt::white);
    painter->setFont(FormStyle::font(17, QFont::DemiBold));
    // Only the first character shows, whatever the name's length.
    painter->drawText(rect, Qt::AlignCenter, TextCleanup::firstCharacters(name.left(32), 1));
    painter->restore();
}

void texts(QPainter* painter, const Geometry& geometry, const QString& name, const QString& meta)
{
    ListCellPaint::line(painter, geometry.name, name, nameFont(), AppTheme::Colors::title());
    ListCellPaint::line(painter, geometry.meta, meta, metaFont(), AppTheme::Colors::subtitle());
}

} // namespace StudentCellPaint
