#pragma once

#include "ui_kit/ChipRow.h"

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;

// How a chip of a ChipRowStyle looks and where chips stand, for a ChipRow's
// buttons and for chips painted in a list's cells alike, so both look the same.
namespace ChipPaint {

struct Colors {
    QColor fill;
    QColor title;
    QColor border = Qt::transparent;
};

// The colours of `item` in `style`, selected (or lit) or not.
Colors colors(const ChipRowStyle& style, const ChipItem& item, bool selected);

// A chip as wide as its title needs.
int naturalWidth(const ChipRowStyle& style, const QString& title);

struct State {
    bool pressed = false;
    bool focused = false;
    bool enabled = true;
};
// The chip in `rect`: its shape in the colours, the title centred and cut to fit.
void paint(QPainter* painter, const QRectF& rect, const QString& title, const Colors& colors,
           const ChipRowStyle& style, State state = {});

// Where the chips of `items` stand in a row `width` wide, from its top left:
// side by side as a ChipRow places them, going on to a further line (the
// style's row height and spacing apart) where the width ends.
QList<QRectF> layout(const ChipRowStyle& style, const QList<ChipItem>& items, int width);
// The height of that layout.
int height(const ChipRowStyle& style, const QList<ChipItem>& items, int width);

} // namespace ChipPaint
