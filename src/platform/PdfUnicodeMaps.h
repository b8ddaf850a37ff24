#pragma once

#include "platform/PdfTextRecorder.h"

#include <QByteArray>
#include <QHash>

// Qt's PDF writer tells readers which character each glyph shows by the lowest
// code point that the font maps to that glyph. Chinese fonts draw a radical
// and the ideograph it looks like with one glyph (⺠ and 民, ⻓ and 长), and
// full-width punctuation with the glyph of an older sign (～ and 〜), so copied
// or searched text would read "⺠族" for "民族". Knowing what a document drew,
// its character maps are rewritten to name the characters drawn.
namespace PdfUnicodeMaps {

// For each code point that Qt names a drawn glyph by, the character drawn with
// that glyph where the two differ. Where several drawn characters share one
// glyph, an ideograph or sign wins over a radical, stroke or compatibility
// form, then the lowest code point.
QHash<char32_t, char32_t> drawnFor(const QHash<QString, PdfTextRecorder::FontText>& drawn);

// The document with every character-map entry that names a key of `drawnFor`
// naming its value instead. A document whose layout is not the one expected
// comes back unchanged.
QByteArray withDrawnCharacters(const QByteArray& pdf, const QHash<char32_t, char32_t>& drawnFor);

} // namespace PdfUnicodeMaps
