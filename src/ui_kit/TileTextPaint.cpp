/*
 * Draws a tile's text over the whole box, or splits the box when a number mark has to fit at its
 * foot.
 */
#include "ui_kit/TileTextPaint.h"

#include "ui_kit/FormStyle.h"

#include <QFontMetrics>
#include <QPainter>

namespace TileTextPaint {

QFont markFont()
{
    return FormStyle::font(10);
}

void paint(QPainter* painter, const QRect& box, const QString& text, int flags, const QString& numberMark)
{
    if (numberMark.isEmpty()) {
        painter->drawText(box, flags, text);
        return;
    }
    const QFont textFont = painter->font();
    const QFont small = markFont();
    const int markHeight = QFontMetrics(small).height();
    // QRect::bottom() is the last row inside the box. With 40 rows from 0 and a mark 14 high, the
    // mark takes rows 24 to 37.
    const QRect markBox(box.left(), box.bottom() - markHeight - 1, box.width(), markHeight);
    painter->drawText(box.adjusted(0, 0, 0, -markHeight), flags, text);
    painter->setFont(small);
    painter->drawText(markBox, Qt::AlignHCenter | Qt::AlignBottom,
                      QFontMetrics(small).elidedText(numberMark, Qt::ElideLeft, box.width()));
    // The caller's font is put back, so it can go on painting other tiles.
    painter->setFont(textFont);
}

} // namespace TileTextPaint
