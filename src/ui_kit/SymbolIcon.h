#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QPixmap;

// The symbol names the screens use ("star.fill", "chevron.down", ...), drawn
// from the desktop's icon theme where it has a match, else from the project's
// own drawings.
namespace SymbolIcon {

// The theme icon for `symbol`, falling back to the project's drawing.
QIcon icon(const QString& symbol);

// The project's drawing of `symbol` in one colour (tints must look the same on
// every desktop, so they never come from the icon theme). A null icon when the
// symbol is unknown.
QIcon tinted(const QString& symbol, const QColor& color);
// The drawing `size` px square in logical pixels, drawn for a screen of
// `devicePixelRatio` (the application's when not given), so it is sharp there.
QPixmap pixmap(const QString& symbol, int size, const QColor& color, qreal devicePixelRatio = -1);

// The freedesktop icon name used for `symbol`, or empty when there is none.
QString themeName(const QString& symbol);

bool hasDrawing(const QString& symbol);

} // namespace SymbolIcon
