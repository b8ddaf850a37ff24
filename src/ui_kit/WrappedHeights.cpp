/*
 * Measures wrapped text and remembers the heights by text for one width at a time.
 */
#include "ui_kit/WrappedHeights.h"

#include "ui_kit/ListCellPaint.h"

WrappedHeights::WrappedHeights(const QFont& font, int lines)
    : font_(font)
    , lines_(lines)
{
}

qreal WrappedHeights::height(qreal width, const QString& text)
{
    // The heights hold for one width, so a new width empties them all.
    if (width != width_) {
        heights_.clear();
        width_ = width;
    }
    auto known = heights_.constFind(text);
    if (known == heights_.cend()) {
        known = heights_.insert(text, ListCellPaint::wrappedHeight(font_, width, text, lines_));
    }
    return *known;
}
