#pragma once

#include <QFont>

// The font of exported pages and pictures: Noto Sans CJK SC at `size` pixels
// (one pixel per point of the page), unhinted so that text measures the same
// on every page device.
namespace ExportFont {

QFont make(int size, QFont::Weight weight = QFont::Normal);

} // namespace ExportFont
