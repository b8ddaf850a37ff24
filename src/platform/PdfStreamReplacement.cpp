/*
 * Swaps stream data inside a finished PDF and repairs the numbers that depend on its size.
 * around() locates a stream and its /Length digits from a position inside the data; replaced()
 * turns those ranges into splices, copies the document around them, and then corrects the
 * cross-reference table and the startxref value. Positions in streams and splices refer to the
 * original document, and a layout that doesn't match gives no result instead of a partly changed
 * file.
 */
#include "platform/PdfStreamReplacement.h"

#include <algorithm>

namespace {

const QByteArray kStreamKeyword = "stream\n";
const QByteArray kLengthKey = "/Length";
constexpr qsizetype kXrefEntryLength = 20;
constexpr qsizetype kXrefOffsetDigits = 10;

bool isPdfDigit(char c)
{
    return c >= '0' && c <= '9';
}

qsizetype skipPdfSpaces(const QByteArray& pdf, qsizetype at)
{
    while (at < pdf.size() && (pdf.at(at) == ' ' || pdf.at(at) == '\n' || pdf.at(at) == '\r')) {
        ++at;
    }
    return at;
}

// Returns `at` itself when no digit stands there; the callers then convert an empty run, which
// fails and makes them give up.
qsizetype pdfDigitsEnd(const QByteArray& pdf, qsizetype at)
{
    while (at < pdf.size() && isPdfDigit(pdf.at(at))) {
        ++at;
    }
    return at;
}

// A run of bytes to put in place of [begin, end).
struct PdfSplice {
    qsizetype begin;
    qsizetype end;
    QByteArray bytes;
};

// How far a position of the original document moves once the splices before it are made.
qsizetype pdfShiftAt(const QList<PdfSplice>& splices, qsizetype position)
{
    // Only splices that end at or before the position count. If 1000 bytes of data become 950, the
    // data moves what follows by -50 and its /Length, going from four digits to three, by another
    // -1, so a later object moves by -51.
    qsizetype shift = 0;
    for (const PdfSplice& splice : splices) {
        if (splice.end <= position) {
            shift += splice.bytes.size() - (splice.end - splice.begin);
        }
    }
    return shift;
}

// Moves every offset of the table at `xref` (in the spliced document) by the
// shift of the splices before it; false when the table is not as expected.
bool moveTableOffsets(QByteArray& out, qsizetype xref, const QList<PdfSplice>& splices)
{
    if (!out.mid(xref).startsWith("xref")) {
        return false;
    }
    // The table is a series of subsections, each a line with the first object number and the entry
    // count, followed by that many entries of 20 bytes.
    qsizetype at = skipPdfSpaces(out, xref + 4);
    while (at < out.size() && isPdfDigit(out.at(at))) {
        const qsizetype firstEnd = pdfDigitsEnd(out, at);
        const qsizetype countBegin = firstEnd + 1;
        const qsizetype countEnd = pdfDigitsEnd(out, countBegin);
        bool ok = false;
        const int count = out.mid(countBegin, countEnd - countBegin).toInt(&ok);
        if (!ok || out.at(firstEnd) != ' ') {
            return false;
        }
        at = skipPdfSpaces(out, countEnd);
        for (int i = 0; i < count; ++i, at += kXrefEntryLength) {
            if (at + kXrefEntryLength > out.size()) {
                return false;
            }
            const qint64 offset = out.mid(at, kXrefOffsetDigits).toLongLong(&ok);
            if (!ok) {
                return false;
            }
            // An entry is ten digits of offset, a space, five digits of generation, a space and
            // the type, which puts the type at 17. Free entries ('f') hold an object number
            // instead of an offset and stay as they are. The table still holds original offsets
            // here, which is what pdfShiftAt() expects.
            if (out.at(at + 17) == 'n') {
                const QByteArray moved = QByteArray::number(offset + pdfShiftAt(splices, offset))
                                             .rightJustified(kXrefOffsetDigits, '0');
                // Padding to ten digits keeps the entry's length, so the walk in steps of 20 stays
                // aligned.
                out.replace(at, kXrefOffsetDigits, moved);
            }
        }
    }
    // Arriving exactly at the trailer confirms that the counts and entry lengths were read
    // correctly.
    return out.mid(at).startsWith("trailer");
}

} // namespace

namespace PdfStreamReplacement {

std::optional<Stream> around(const QByteArray& pdf, qsizetype inside)
{
    const qsizetype keyword = pdf.lastIndexOf(kStreamKeyword, inside);
    if (keyword <= 0 || pdf.at(keyword - 1) == 'd') { // "endstream"
        return std::nullopt;
    }
    const qsizetype object = pdf.lastIndexOf(" obj", keyword);
    const qsizetype key = pdf.lastIndexOf(kLengthKey, keyword);
    // A /Length found before the nearest " obj" belongs to an earlier object.
    if (object < 0 || key < object) {
        return std::nullopt;
    }
    Stream stream;
    stream.lengthBegin = skipPdfSpaces(pdf, key + kLengthKey.size());
    stream.lengthEnd = pdfDigitsEnd(pdf, stream.lengthBegin);
    const qsizetype afterLength = skipPdfSpaces(pdf, stream.lengthEnd);
    bool ok = false;
    const qsizetype length = pdf.mid(stream.lengthBegin, stream.lengthEnd - stream.lengthBegin).toLongLong(&ok);
    // A length given by reference ("12 0 R") is left alone.
    if (!ok || (afterLength < pdf.size() && isPdfDigit(pdf.at(afterLength)))) {
        return std::nullopt;
    }
    stream.dataBegin = keyword + kStreamKeyword.size();
    stream.dataEnd = stream.dataBegin + length;
    // The position must lie before the end that /Length gives, and "endstream" must follow there;
    // otherwise the keyword or the length was misread.
    if (inside >= stream.dataEnd || !pdf.mid(skipPdfSpaces(pdf, stream.dataEnd)).startsWith("endstream")) {
        return std::nullopt;
    }
    return stream;
}

std::optional<QByteArray> replaced(const QByteArray& pdf, QList<Replacement> replacements)
{
    // Ordered by position, with each /Length before its data, the splices can be applied in one
    // forward copy.
    std::sort(replacements.begin(), replacements.end(), [](const Replacement& a, const Replacement& b) {
        return a.stream.dataBegin < b.stream.dataBegin;
    });
    QList<PdfSplice> splices;
    for (const Replacement& replacement : std::as_const(replacements)) {
        const Stream& s = replacement.stream;
        splices.append({s.lengthBegin, s.lengthEnd, QByteArray::number(replacement.data.size())});
        splices.append({s.dataBegin, s.dataEnd, replacement.data});
    }
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0) {
        return std::nullopt;
    }
    const qsizetype xrefDigits = skipPdfSpaces(pdf, startxref + 9);
    bool ok = false;
    const qsizetype xref = pdf.mid(xrefDigits, pdfDigitsEnd(pdf, xrefDigits) - xrefDigits).toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= startxref) {
        return std::nullopt;
    }
    // Worked out before the startxref splice joins the list; that one lies behind the table and
    // doesn't move it.
    const qsizetype movedXref = xref + pdfShiftAt(splices, xref);
    splices.append({xrefDigits, pdfDigitsEnd(pdf, xrefDigits), QByteArray::number(movedXref)});

    QByteArray out;
    out.reserve(pdf.size() + 4096);
    qsizetype copied = 0;
    for (const PdfSplice& splice : std::as_const(splices)) {
        // Splices that overlap or run backwards, such as the same stream given twice, end the
        // attempt.
        if (splice.begin < copied) {
            return std::nullopt;
        }
        out.append(pdf.constData() + copied, splice.begin - copied);
        out.append(splice.bytes);
        copied = splice.end;
    }
    out.append(pdf.constData() + copied, pdf.size() - copied);
    if (!moveTableOffsets(out, movedXref, splices)) {
        return std::nullopt;
    }
    return out;
}

} // namespace PdfStreamReplacement
