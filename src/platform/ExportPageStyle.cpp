/*
 * Supplies the standard look of exported pages and picks the text style for a block kind. Headings
 * and the bar share the accent colour.
 */
#include "platform/ExportPageStyle.h"

ExportPageStyle ExportPageStyle::standard(const QColor& accent)
{
    ExportPageStyle style;
    style.title = {23, QFont::Bold, QColor(0x11, 0x18, 0x27), 10};
    style.meta = {13, QFont::Normal, QColor(0x6B, 0x72, 0x80), 4};
    style.heading = {17, QFont::DemiBold, accent, 10};
    style.line = {15, QFont::Normal, QColor(0x1F, 0x29, 0x37), 6};
    style.headingSpacerHeight = 10;
    style.barColor = accent;
    style.jpegQuality = 88;
    return style;
}

const ExportPageStyle::Text& ExportPageStyle::text(ExportPageBlock::Kind kind) const
{
    switch (kind) {
    case ExportPageBlock::Kind::Title:
        return title;
    case ExportPageBlock::Kind::Meta:
        return meta;
    case ExportPageBlock::Kind::Heading:
        return heading;
    // Pictures get the line style only so that every kind has an answer; the renderer gives
    // captions their own font and colour.
    case ExportPageBlock::Kind::Line:
    case ExportPageBlock::Kind::Picture:
        break;
    }
    return line;
}
