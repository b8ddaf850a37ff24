#include "platform/PdfUnicodeMaps.h"

#include <QString>

namespace {

const QByteArray rangesStart = "beginbfrange";
const QByteArray rangesEnd = "endbfrange";

bool isRadical(uint codePoint)
{
    return codePoint >= 0x2E80 && codePoint <= 0x2FDF;
}

// The ideograph a radical stands for, or 0 when there is none in the BMP.
uint ideographFor(uint codePoint)
{
    const QString unified = QString(QChar(char16_t(codePoint))).normalized(QString::NormalizationForm_KC);
    if (unified.size() != 1 || unified.at(0).unicode() == codePoint) {
        return 0;
    }
    return unified.at(0).unicode();
}

// Rewrites the four hex digits of the token at `at` ("<2f2f>") in place.
void unifyToken(QByteArray& pdf, qsizetype at)
{
    bool ok = false;
    const uint codePoint = pdf.mid(at + 1, 4).toUInt(&ok, 16);
    if (!ok || !isRadical(codePoint)) {
        return;
    }
    const uint ideograph = ideographFor(codePoint);
    if (ideograph == 0) {
        return;
    }
    QByteArray hex = QByteArray::number(ideograph, 16).rightJustified(4, '0');
    const QByteArray original = pdf.mid(at + 1, 4);
    if (original != original.toLower()) {
        hex = hex.toUpper();
    }
    pdf.replace(at + 1, 4, hex);
}

bool isToken(const QByteArray& pdf, qsizetype at)
{
    return at + 5 < pdf.size() && pdf.at(at) == '<' && pdf.at(at + 5) == '>';
}

// One line of a range list: "<first> <last> <target>" or "<first> <last> [<t> <t> …]".
// A target that starts a run of consecutive code points is left alone.
void unifyLine(QByteArray& pdf, qsizetype begin, qsizetype end)
{
    const qsizetype bracket = pdf.indexOf('[', begin);
    if (bracket >= 0 && bracket < end) {
        for (qsizetype at = pdf.indexOf('<', bracket); at >= 0 && at < end; at = pdf.indexOf('<', at + 1)) {
            if (isToken(pdf, at)) {
                unifyToken(pdf, at);
            }
        }
        return;
    }
    const qsizetype first = pdf.indexOf('<', begin);
    const qsizetype last = first < 0 ? -1 : pdf.indexOf('<', first + 1);
    const qsizetype target = last < 0 ? -1 : pdf.indexOf('<', last + 1);
    if (target < 0 || target >= end || !isToken(pdf, first) || !isToken(pdf, last) || !isToken(pdf, target)) {
        return;
    }
    if (pdf.mid(first, 6) == pdf.mid(last, 6)) {
        unifyToken(pdf, target);
    }
}

} // namespace

namespace PdfUnicodeMaps {

QByteArray withIdeographsForRadicals(QByteArray pdf)
{
    for (qsizetype start = pdf.indexOf(rangesStart); start >= 0; start = pdf.indexOf(rangesStart, start + 1)) {
        const qsizetype stop = pdf.indexOf(rangesEnd, start);
        if (stop < 0) {
            break;
        }
        qsizetype line = pdf.indexOf('\n', start);
        while (line >= 0 && line < stop) {
            const qsizetype next = pdf.indexOf('\n', line + 1);
            const qsizetype lineEnd = next < 0 || next > stop ? stop : next;
            unifyLine(pdf, line + 1, lineEnd);
            line = next;
        }
        start = stop;
    }
    return pdf;
}

} // namespace PdfUnicodeMaps
