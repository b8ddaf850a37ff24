/*
 * Corrects the character maps of a PDF so that copied or searched text gives the characters that
 * were drawn. Where several characters share a glyph, Qt's writer names it by the lowest one,
 * which may not be the one used. drawnFor() works out from the recorded text which names are wrong
 * and what replaces them; withDrawnCharacters() then finds each map stream, parses its entries,
 * renames them and has PdfStreamReplacement put the new data in place. Whatever can't be parsed
 * leaves the map or the whole document as it was.
 */
#include "platform/PdfUnicodeMaps.h"

#include "platform/PdfStreamReplacement.h"

#include <QMap>
#include <QRawFont>

namespace {

// The entries lie between the end of the code space section and "endcmap"; what stands outside
// these two marks is kept byte for byte.
const QByteArray kMapBegin = "begincmap";
const QByteArray kCodeSpaceEnd = "endcodespacerange\n";
const QByteArray kMapEnd = "endcmap";
// A CMap section holds at most 100 entries.
constexpr int kEntriesPerSection = 100;

// Radicals, strokes and compatibility ideographs: characters typed almost
// never, that fonts draw with the glyph of a common ideograph.
bool isIdeographLookalike(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x31C0 && c <= 0x31EF) || (c >= 0xF900 && c <= 0xFAFF)
           || (c >= 0x2F800 && c <= 0x2FA1F);
}

bool preferredDrawnCharacter(char32_t a, char32_t b)
{
    // An ordinary character beats a lookalike even when its code is higher: U+4E00 wins over the
    // radical U+2F00. Between two of the same kind the lower code wins, so the choice doesn't
    // depend on the order in which a hash is walked.
    if (isIdeographLookalike(a) != isIdeographLookalike(b)) {
        return !isIdeographLookalike(a);
    }
    return a < b;
}

quint32 glyphForCharacter(const QRawFont& font, char32_t character)
{
    // The string holds two UTF-16 units for a character above U+FFFF, yet one glyph is expected.
    // Zero is the missing glyph, so it also serves as "no answer", and drawnFor() leaves such
    // characters out.
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&character, 1));
    return glyphs.size() == 1 ? glyphs.first() : 0;
}

// The lowest code point of the Basic Multilingual Plane that `font` maps to
// each of `glyphs`: the one Qt's writer names the glyph by.
QHash<quint32, char32_t> lowestCodePointsOf(const QRawFont& font, const QSet<quint32>& glyphs)
{
    QString all;
    all.reserve(0xFFFF);
    // Ends before 0xFFFF because a 16-bit counter could never pass that value and the loop
    // wouldn't stop. Without surrogates every unit is a character of its own, so position i in the
    // string matches position i in the glyph list.
    for (char16_t c = 1; c < 0xFFFF; ++c) {
        if (!QChar::isSurrogate(c)) {
            all.append(QChar(c));
        }
    }
    QList<quint32> indexes(all.size());
    int count = int(indexes.size());
    if (!font.glyphIndexesForChars(all.constData(), int(all.size()), indexes.data(), &count)) {
        return {};
    }
    QHash<quint32, char32_t> lowest;
    for (int i = 0; i < count && i < all.size(); ++i) {
        // The characters run upwards, so the first one to reach a glyph is the lowest and later
        // ones must not replace it.
        if (glyphs.contains(indexes[i]) && !lowest.contains(indexes[i])) {
            lowest.insert(indexes[i], all.at(i).unicode());
        }
    }
    return lowest;
}

// The characters drawn in each font file, whatever their size or colour.
QHash<QString, std::pair<QRawFont, QSet<char32_t>>> drawnByFace(const QHash<QString, PdfTextRecorder::FontText>& drawn)
{
    QHash<QString, std::pair<QRawFont, QSet<char32_t>>> faces;
    for (const PdfTextRecorder::FontText& text : drawn) {
        const QRawFont font = QRawFont::fromFont(text.font);
        if (!font.isValid()) {
            continue;
        }
        // The recorder separates fonts by size and other attributes, but glyph indexes belong to
        // the face, so those entries are united here. The line break keeps family and style apart:
        // "A B" with "C" differs from "A" with "B C".
        auto& face = faces[font.familyName() + u'\n' + font.styleName()];
        face.first = font;
        face.second.unite(text.characters);
    }
    return faces;
}

QString cmapHexUnit(char16_t unit)
{
    // Character maps are written with four digits per unit: 0x41 becomes "0041".
    return QString::number(unit, 16).toUpper().rightJustified(4, u'0');
}

// One entry of a character map: a glyph's code and the text it stands for.
using CmapEntries = QMap<uint, QString>;

QString cmapTextFromHex(const QByteArray& digits)
{
    QString text;
    // Four digits make one UTF-16 unit, so "D840DC0B" gives a surrogate pair, which is one
    // character. A remainder of fewer than four digits is dropped.
    for (qsizetype at = 0; at + 4 <= digits.size(); at += 4) {
        text.append(QChar(char16_t(digits.mid(at, 4).toUShort(nullptr, 16))));
    }
    return text;
}

// The tokens of a character map's body: "<hex>", "[", "]" and words.
QList<QByteArray> cmapTokens(const QByteArray& body)
{
    QList<QByteArray> result;
    qsizetype at = 0;
    while (at < body.size()) {
        const char c = body.at(at);
        if (c == '<') {
            const qsizetype end = body.indexOf('>', at);
            if (end < 0) {
                // An unclosed "<" gives an empty list; it reads as a map without entries, so
                // nothing is renamed and the stream stays unchanged.
                return {};
            }
            result.append(body.mid(at, end - at + 1));
            at = end + 1;
        } else if (c == '[' || c == ']') {
            result.append(QByteArray(1, c));
            ++at;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++at;
        } else {
            qsizetype end = at;
            // A word also ends at a bracket, so "beginbfrange<0001>" splits in two without a space
            // between.
            while (end < body.size() && !QByteArray(" \n\r\t<[]").contains(body.at(end))) {
                ++end;
            }
            result.append(body.mid(at, end - at));
            at = end;
        }
    }
    return result;
}

bool isCmapHexToken(const QByteArray& token)
{
    return token.startsWith('<') && token.endsWith('>');
}

QByteArray cmapHexDigits(const QByteArray& token)
{
    return token.mid(1, token.size() - 2);
}

// Reads the bfchar and bfrange sections; false on anything else inside them.
bool readCmapEntries(const QList<QByteArray>& list, CmapEntries& entries)
{
    // Words outside a section, such as the count before "beginbfchar", are passed over. Inside
    // one, each entry must have the expected form, because the map is later rewritten from these
    // entries alone and anything skipped would be lost.
    enum class Section { None, Chars, Ranges } section = Section::None;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QByteArray& token = list[i];
        if (token == "beginbfchar") {
            section = Section::Chars;
        } else if (token == "beginbfrange") {
            section = Section::Ranges;
        } else if (token == "endbfchar" || token == "endbfrange") {
            section = Section::None;
        } else if (section == Section::Chars && isCmapHexToken(token) && i + 1 < list.size() && isCmapHexToken(list[i + 1])) {
            entries.insert(cmapHexDigits(token).toUInt(nullptr, 16), cmapTextFromHex(cmapHexDigits(list[++i])));
        } else if (section == Section::Ranges && isCmapHexToken(token) && i + 2 < list.size() && isCmapHexToken(list[i + 1])) {
            const uint first = cmapHexDigits(token).toUInt(nullptr, 16);
            const uint last = cmapHexDigits(list[i + 1]).toUInt(nullptr, 16);
            i += 2;
            // The array form names each code separately: <0003> <0004> [<0041> <0058>] maps 3 to A
            // and 4 to X. It must hold exactly one text per code, with the closing bracket right
            // after the last.
            if (list[i] == "[") {
                for (uint code = first; code <= last; ++code) {
                    if (++i >= list.size() || !isCmapHexToken(list[i])) {
                        return false;
                    }
                    entries.insert(code, cmapTextFromHex(cmapHexDigits(list[i])));
                }
                if (++i >= list.size() || list[i] != "]") {
                    return false;
                }
            } else if (isCmapHexToken(list[i])) {
                // The short form gives only the first text and counts its last unit upwards:
                // <0003> <0005> <0041> maps 3 to A, 4 to B and 5 to C.
                QString target = cmapTextFromHex(cmapHexDigits(list[i]));
                for (uint code = first; code <= last && !target.isEmpty(); ++code) {
                    entries.insert(code, target);
                    target.back() = QChar(char16_t(target.back().unicode() + 1));
                }
            } else {
                return false;
            }
        } else if (section != Section::None) {
            return false;
        }
    }
    return true;
}

// Renames the entries; true when any changed.
bool renameCmapEntries(CmapEntries& entries, const QHash<char32_t, char32_t>& drawnFor)
{
    bool changed = false;
    for (QString& target : entries) {
        const QList<uint> points = target.toUcs4();
        // Entries that stand for several characters, such as a ligature, keep their text. Each
        // entry is looked up once, so a new name is not itself renamed by another pair.
        if (points.size() == 1 && drawnFor.contains(points.first())) {
            const char32_t drawn = drawnFor.value(points.first());
            target = QString::fromUcs4(&drawn, 1);
            changed = true;
        }
    }
    return changed;
}

// Runs of consecutive codes that share their high byte, as array ranges.
QByteArray writtenCmapRanges(const CmapEntries& entries)
{
    QStringList ranges;
    // QMap yields the codes in ascending order, which lets one pass gather the runs. A run ends at
    // a gap or where the high byte changes: 00FE, 00FF and 0100 become <00FE> <00FF> and <0100>
    // <0100>. The array form is used since renamed texts need not be consecutive.
    for (auto it = entries.cbegin(); it != entries.cend();) {
        const uint first = it.key();
        uint last = first;
        QString targets;
        do {
            last = it.key();
            targets += u'<';
            for (const QChar unit : it.value()) {
                targets += cmapHexUnit(unit.unicode());
            }
            targets += u"> ";
            ++it;
        } while (it != entries.cend() && it.key() == last + 1 && (it.key() >> 8) == (first >> 8));
        ranges.append(QStringLiteral("<%1> <%2> [%3]\n").arg(cmapHexUnit(char16_t(first)), cmapHexUnit(char16_t(last)), targets.trimmed()));
    }
    QByteArray out;
    // Each section states its own number of ranges, so 250 ranges are written as sections of 100,
    // 100 and 50.
    for (qsizetype at = 0; at < ranges.size(); at += kEntriesPerSection) {
        const QStringList section = ranges.mid(at, kEntriesPerSection);
        out += QByteArray::number(section.size()) + " beginbfrange\n" + section.join(QString()).toLatin1() + "endbfrange\n";
    }
    return out;
}

// The new data of the map stream at `stream`, or nothing when it needs no change.
std::optional<QByteArray> renamedMap(const QByteArray& data, const QHash<char32_t, char32_t>& drawnFor)
{
    const qsizetype bodyBegin = data.indexOf(kCodeSpaceEnd);
    const qsizetype bodyEnd = data.indexOf(kMapEnd, bodyBegin);
    if (bodyBegin < 0 || bodyEnd < 0) {
        return std::nullopt;
    }
    const qsizetype from = bodyBegin + kCodeSpaceEnd.size();
    CmapEntries entries;
    // Nothing is returned when no name changed either, so a map that is already right isn't
    // rewritten.
    if (!readCmapEntries(cmapTokens(data.mid(from, bodyEnd - from)), entries) || !renameCmapEntries(entries, drawnFor)) {
        return std::nullopt;
    }
    return data.left(from) + writtenCmapRanges(entries) + data.mid(bodyEnd);
}

} // namespace

namespace PdfUnicodeMaps {

QHash<char32_t, char32_t> drawnFor(const QHash<QString, PdfTextRecorder::FontText>& drawn)
{
    QHash<char32_t, char32_t> result;
    const auto faces = drawnByFace(drawn);
    // Suppose U+2F00 and U+4E00 share a glyph and only U+4E00 was drawn. The glyph's lowest
    // character is U+2F00, so the result tells the caller to replace U+2F00 with U+4E00.
    for (const auto& [font, characters] : faces) {
        QHash<char32_t, quint32> glyphs;
        for (const char32_t character : characters) {
            if (const quint32 glyph = glyphForCharacter(font, character)) {
                glyphs.insert(character, glyph);
            }
        }
        const QList<quint32> glyphList = glyphs.values();
        const QHash<quint32, char32_t> lowest =
            lowestCodePointsOf(font, QSet<quint32>(glyphList.cbegin(), glyphList.cend()));
        QHash<char32_t, char32_t> best;
        for (auto it = glyphs.cbegin(); it != glyphs.cend(); ++it) {
            const auto named = lowest.constFind(it.value());
            // A glyph that no character of the Basic Multilingual Plane reaches has no such name
            // to correct.
            if (named == lowest.cend()) {
                continue;
            }
            const auto chosen = best.constFind(*named);
            // When several drawn characters share the glyph, the map can still name only one of
            // them, and preferredDrawnCharacter() picks it.
            if (chosen == best.cend() || preferredDrawnCharacter(it.key(), *chosen)) {
                best.insert(*named, it.key());
            }
        }
        for (auto it = best.cbegin(); it != best.cend(); ++it) {
            // Names that are already right are left out, so an empty result means there is nothing
            // to change and withDrawnCharacters() can return at once.
            if (it.key() != it.value()) {
                result.insert(it.key(), it.value());
            }
        }
    }
    return result;
}

QByteArray withDrawnCharacters(const QByteArray& pdf, const QHash<char32_t, char32_t>& drawnFor)
{
    if (drawnFor.isEmpty()) {
        return pdf;
    }
    QList<PdfStreamReplacement::Replacement> replacements;
    // The search and the collected stream positions both use the untouched document; the changes
    // are made together at the end, when all positions are known.
    for (qsizetype at = pdf.indexOf(kMapBegin); at >= 0; at = pdf.indexOf(kMapBegin, at + 1)) {
        const auto stream = PdfStreamReplacement::around(pdf, at);
        if (!stream) {
            // One stream with an unexpected layout drops the replacements collected so far as
            // well, so the document is returned whole and unchanged.
            return pdf;
        }
        const QByteArray data = pdf.mid(stream->dataBegin, stream->dataEnd - stream->dataBegin);
        if (const auto renamed = renamedMap(data, drawnFor)) {
            replacements.append({*stream, *renamed});
        }
        // Goes on behind this stream, so a second "begincmap" within its data isn't taken for
        // another map.
        at = stream->dataEnd;
    }
    if (replacements.isEmpty()) {
        return pdf;
    }
    return PdfStreamReplacement::replaced(pdf, replacements).value_or(pdf);
}

} // namespace PdfUnicodeMaps
