#pragma once

#include "storage/Gender.h"

#include <QMargins>
#include <QRect>
#include <QString>

class QPainter;

// The painted counterpart of StudentRow, for the per-student lists that grow
// with the class: the same row drawn by a list cell rather than built of
// widgets. Leading to trailing: the avatar (or what the feature draws in its
// place), the name over the meta line, what trails them; a line of controls
// (chips) may go under them. The meta line is cut to one line.
namespace StudentCellPaint {

constexpr int avatarSize = 36;

struct Geometry {
    QRect leading;
    QRectF name;
    QRectF meta;
    QRect trailing;
    QRect below;
};

// The parts of a row drawn in `row`: `leadingWidth` for the avatar or what
// stands in its place (0: nothing), `trailingWidth` after the texts (0:
// nothing) and `belowHeight` for the controls under them (0: none).
Geometry layout(const QRect& row, int leadingWidth, int trailingWidth, int belowHeight,
                const QMargins& margins = QMargins(16, 12, 16, 12));
// The height of such a row.
int height(int belowHeight, const QMargins& margins = QMargins(16, 12, 16, 12));

// The separator under the row, inset as a StudentRow's.
void separator(QPainter* painter, const QRect& row);
// The round avatar with the name's first character, pink for a girl.
void avatar(QPainter* painter, const QRect& rect, const QString& name, Gender gender);
// The name and the meta line.
void texts(QPainter* painter, const Geometry& geometry, const QString& name, const QString& meta);

} // namespace StudentCellPaint
