#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// The text of a small tile that names a student (a seat, a roll-call tile)
// and, where another student of the class bears the same name, the
// student's number at the tile's foot in a smaller font, so that the two
// tiles differ. A number wider than the tile loses its start: its end tells
// the two apart.
namespace TileTextPaint {

QFont markFont();

// `text` centred in what `box` leaves above the mark (wrapped as `flags`
// say), in the painter's font and pen; the mark, when given, under it.
void paint(QPainter* painter, const QRect& box, const QString& text, int flags, const QString& numberMark);

} // namespace TileTextPaint
