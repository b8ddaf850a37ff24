/*
 * Computes the colours, sizes and positions of chips and paints them from plain data, without
 * needing a widget. layout() and height() share the same width and line-breaking helpers, so a
 * height asked for in advance matches the rectangles returned for the same style, items and width.
 * colors() picks the fill, title and border, which paint() then applies to one rectangle.
 */
#include "ui_kit/ChipPaint.h"

#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

QFont chipFont(const ChipRowStyle& style)
{
    return FormStyle::font(style.fontPixelSize, style.fontWeight);
}

// The chips of each line, by their index.
QList<QList<int>> chipLines(const ChipRowStyle& style, const QList<int>& widths, int room)
{
    // Starts with one empty line, so last() is valid from the beginning and an empty list still
    // gives one line.
    QList<QList<int>> lines(1);
    int used = 0;
    for (int index = 0; index < widths.size(); ++index) {
        // With room 100, spacing 8 and widths 40, 40 and 30, the first two use 88 and the third
        // would reach 126, so it opens a new line. A chip wider than the room is accepted on an
        // empty line, which avoids leaving blank lines.
        if (!lines.last().isEmpty() && used + style.spacing + widths.at(index) > room) {
            lines.append(QList<int>());
            used = 0;
        }
        used += (lines.last().isEmpty() ? 0 : style.spacing) + widths.at(index);
        lines.last().append(index);
    }
    return lines;
}

// Each chip's width; equal chips are all as wide as the widest title needs.
QList<int> chipWidths(const ChipRowStyle& style, const QList<ChipItem>& items, int* widest = nullptr)
{
    QList<int> widths;
    int most = 0;
    for (const ChipItem& item : items) {
        widths.append(ChipPaint::naturalWidth(style, item.title));
        most = qMax(most, widths.last());
    }
    // Equal widths are set before the lines are broken, so wrapping counts the widest chip for
    // each item.
    if (style.equalWidths) {
        widths.fill(most);
    }
    if (widest) {
        *widest = most;
    }
    return widths;
}

} // namespace

namespace ChipPaint {

Colors colors(const ChipRowStyle& style, const ChipItem& item, bool selected)
{
    // An item without a colour of its own takes the theme's primary colour.
    const QColor base = item.color ? item.color->color() : AppTheme::Colors::primary().color();
    const Colors plain{AppTheme::Colors::inputFill().color(), AppTheme::Colors::title().color()};
    switch (style.look) {
    case ChipRowStyle::Look::Soft:
        return selected ? Colors{withAlpha(base, style.fillAlpha), base} : plain;
    case ChipRowStyle::Look::Outlined:
        // The third value is the border; where it is left out, the default is transparent and
        // paint() skips the outline.
        return selected ? Colors{withAlpha(base, style.fillAlpha), base, base} : plain;
    case ChipRowStyle::Look::Filled:
        return selected ? Colors{base, Qt::white}
                        : Colors{withAlpha(base, style.fillAlpha), base, withAlpha(base, 0.45)};
    case ChipRowStyle::Look::Tinted:
        return selected ? Colors{base, Qt::white} : Colors{withAlpha(base, style.fillAlpha), base};
    }
    // Reached only by a value outside the listed looks.
    return plain;
}

int naturalWidth(const ChipRowStyle& style, const QString& title)
{
    // The 2 extra pixels remain for the text after paint() takes off the padding: an advance of 40
    // with padding 8 gives 58, leaving 42, so the title is not cut at its natural width.
    return QFontMetrics(chipFont(style)).horizontalAdvance(ListCellPaint::bounded(title)) +
           2 * style.horizontalPadding + 2;
}

void paint(QPainter* painter, const QRectF& rect, const QString& title, const Colors& colors,
           const ChipRowStyle& style, State state)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!state.enabled) {
        painter->setOpacity(0.4);
    }
    // Half a pixel inwards puts the one-pixel outline on whole pixels and keeps it inside the
    // rectangle.
    const QRectF shape = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    // Capped at half the height, which gives round ends: a 28 pixel chip has a shape 27 high, so a
    // corner radius of 14 becomes 13.5.
    const qreal radius = qMin<qreal>(style.cornerRadius, shape.height() / 2);
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    painter->fillPath(path, colors.fill);
    // A translucent layer over the fill, light in the dark style and dark in the light one, so
    // pressing shows on any chip colour.
    if (state.pressed) {
        painter->fillPath(path,
                          AppTheme::instance().isDark() ? QColor(255, 255, 255, 28) : QColor(0, 0, 0, 20));
    }
    if (colors.border.alpha() > 0) {
        painter->setPen(QPen(colors.border, 1));
        painter->drawPath(path);
    }
    if (state.focused) {
        QPainterPath ring;
        // The ring lies inside the outline, with its radius reduced by the same pixel so that the
        // curves stay parallel.
        const QRectF inner = shape.adjusted(1, 1, -1, -1);
        ring.addRoundedRect(inner, qMax<qreal>(0, radius - 1), qMax<qreal>(0, radius - 1));
        painter->setPen(QPen(AppTheme::Colors::tabActive().color(), 2));
        painter->drawPath(ring);
    }
    painter->setPen(colors.title);
    const QFont font = chipFont(style);
    painter->setFont(font);
    const QRectF textRect = rect.adjusted(style.horizontalPadding, 0, -style.horizontalPadding, 0);
    painter->drawText(
        textRect, Qt::AlignCenter,
        QFontMetrics(font).elidedText(ListCellPaint::bounded(title), Qt::ElideRight, int(textRect.width())));
    painter->restore();
}

QList<QRectF> layout(const ChipRowStyle& style, const QList<ChipItem>& items, int width)
{
    int widest = 0;
    const QList<int> widths = chipWidths(style, items, &widest);
    // Clamped at 0 for a row narrower than its two insets; each chip then gets a line of its own.
    const int room = qMax(0, width - 2 * style.edgeInset);
    const QList<QList<int>> lines = chipLines(style, widths, room);
    const int chipHeight = qMin(style.chipHeight, style.rowHeight);
    QList<QRectF> rects(items.size());
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const QList<int>& chips = lines.at(line);
        // Centres the chip in its line. With row height 40, spacing 8 and chip height 30, the
        // second line's chips start at 48 + 5 = 53.
        const qreal top = line * (style.rowHeight + style.spacing) + (style.rowHeight - chipHeight) / 2.0;
        // Equal chips share the line's whole width, as a ChipRow stretches them.
        const qreal shared = chips.isEmpty() ? 0
                                             : (room - style.spacing * (lines.first().size() - 1)) /
                                                   qreal(lines.first().size());
        qreal left = style.edgeInset;
        for (int index : chips) {
            // The share is taken from the first line's chip count, so a shorter last line keeps
            // the same chip width. Three chips in a room of 300 with spacing 6 get (300 - 12) / 3
            // = 96 each. The maximum matters when one chip is wider than the room.
            const qreal chipWidth = style.equalWidths ? qMax<qreal>(shared, widest) : widths.at(index);
            rects[index] = QRectF(left, top, chipWidth, chipHeight);
            left += chipWidth + style.spacing;
        }
    }
    return rects;
}

int height(const ChipRowStyle& style, const QList<ChipItem>& items, int width)
{
    // Handled apart because chipLines() reports one line even for no items.
    if (items.isEmpty()) {
        return 0;
    }
    const qsizetype lines =
        chipLines(style, chipWidths(style, items), qMax(0, width - 2 * style.edgeInset)).size();
    // Spacing counts only between lines: three lines of 28 with spacing 6 make 84 + 12 = 96.
    return int(lines * style.rowHeight + (lines - 1) * style.spacing);
}

} // namespace ChipPaint
