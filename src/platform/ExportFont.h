#pragma once

#include <QFont>

// The font of exported pages and pictures: Noto Sans CJK SC at `size` pixels
// (one pixel per point of the page), unhinted so that text measures the same
// on every page device. Glyphs are the font's own for each character, without
// the contextual forms shaping would choose (a digit after a letter): a PDF's
// text layer can name only glyphs that stand for one character.
namespace ExportFont {

QFont make(int size, QFont::Weight weight = QFont::Normal);

} // namespace ExportFont
