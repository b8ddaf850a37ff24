#pragma once

#include <QByteArray>

// Qt's PDF writer tells readers which character each glyph shows by the
// lowest code point that the font maps to it. Chinese fonts draw a Kangxi
// radical and the ideograph it stands for with one glyph, so copied or
// searched text would read "⼯作" for "工作". This rewrites those entries of
// the documents' character maps to the ideographs, keeping every byte offset.
namespace PdfUnicodeMaps {

QByteArray withIdeographsForRadicals(QByteArray pdf);

} // namespace PdfUnicodeMaps
