#pragma once

#include <QList>
#include <QtGlobal>

// The geometry of exported text pages and the cutting of measured lines into
// pages. Lengths are points. A page is 720 wide; lines start 36 from the top;
// a page takes lines while the running height (36 plus every line's height
// and spacing) stays at or below 1244. A line taller than a whole page goes on
// over the next pages, cut only at the places it allows (between its wrapped
// lines), so no text is ever cut.
namespace ExportPagination {

inline constexpr qreal pageWidth = 720;
inline constexpr qreal inset = 36;
inline constexpr qreal textWidth = pageWidth - 2 * inset;
inline constexpr qreal breakHeight = 1244;
inline constexpr qreal minimumPageHeight = 520;
inline constexpr qreal footerRoomSeveralPages = 28;
inline constexpr qreal footerRoomSinglePage = 8;
inline constexpr qreal barWidth = 8;
inline constexpr int minimumLineHeight = 18;
// The page number's top above the bottom edge.
inline constexpr qreal footerOffset = 24;

struct Line {
    qreal height = 0;
    qreal spacing = 0;
    // Offsets inside the line, ascending and between 0 and height, where it
    // may continue on the next page.
    QList<qreal> breaks;
};

// The part [top, bottom) of line `line` placed on a page, followed by
// `spacing` (the line's own spacing after its last part, else none).
struct Piece {
    qsizetype line = 0;
    qreal top = 0;
    qreal bottom = 0;
    qreal spacing = 0;

    qreal extent() const { return bottom - top + spacing; }
};

struct Page {
    QList<Piece> pieces;
    // Whole points: 36 + the pieces + 36 + the footer room, at least 520.
    qreal height = 0;
};

QList<Page> paginate(const QList<Line>& lines);

} // namespace ExportPagination
