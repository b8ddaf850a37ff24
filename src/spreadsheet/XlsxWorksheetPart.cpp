/*
 * Writes a worksheet straight into memory the caller supplies, without bounds checks: call
 * sizeBound first, allocate that many bytes, then call write with the same rows and merges. Each
 * helper takes the current end and returns the new one, so dropping a result would let the next
 * piece overwrite the last. Cells go out row by row, followed by the merged ranges.
 */
#include "spreadsheet/XlsxWorksheetPart.h"

#include "spreadsheet/CellReference.h"
#include "spreadsheet/XlsxNamespaces.h"
#include "spreadsheet/XlsxText.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// The longest markup of a row and of a cell, however large their numbers.
constexpr qsizetype kRowMarkup = 32;
// The fixed text of a cell with xml:space comes to 63 bytes, which leaves 33 for the column
// letters and the row number.
constexpr qsizetype kCellMarkup = 96;
constexpr qsizetype kMergeMarkup = 32;
constexpr qsizetype kPartMarkup = 512;

using XlsxText::put;

// A long long needs at most 20 characters with its sign, so the conversion cannot run out of its
// 24. No NUL is written.
char* putNumber(char* out, long long value) {
    return std::to_chars(out, out + 24, value).ptr;
}

// The letters of every column the table uses, worked out once.
std::vector<QByteArray> columnLetters(const QList<QStringList>& rows) {
    qsizetype columns = 0;
    for (const QStringList& row : rows) {
        columns = std::max(columns, row.size());
    }
    std::vector<QByteArray> letters;
    letters.reserve(static_cast<std::size_t>(columns));
    for (qsizetype col = 0; col < columns; ++col) {
        // Row 0 yields a one-digit row number, so cutting one character leaves the letters: AB1
        // becomes AB.
        const QString reference = CellReference::cellRef(static_cast<int>(col), 0);
        letters.push_back(reference.left(reference.size() - 1).toLatin1());
    }
    return letters;
}

char* putCell(char* out, const QByteArray& letters, std::string_view rowNumber, const QString& text) {
    out = put(out, "<c r=\"");
    out = put(out, std::string_view(letters.constData(), static_cast<std::size_t>(letters.size())));
    out = put(out, rowNumber);
    out = put(out, "\" t=\"inlineStr\"><is><t");
    if (XlsxText::needsPreservedSpace(text)) {
        out = put(out, " xml:space=\"preserve\"");
    }
    *out++ = '>';
    out = XlsxText::writeEscapedUtf8(out, text);
    return put(out, "</t></is></c>");
}

char* putMerges(char* out, const QStringList& merges) {
    // The schema wants at least one mergeCell inside mergeCells, so without merges the element is
    // left out.
    if (merges.isEmpty()) {
        return out;
    }
    out = put(out, "<mergeCells count=\"");
    out = putNumber(out, merges.size());
    out = put(out, "\">");
    for (const QString& range : merges) {
        out = put(out, "<mergeCell ref=\"");
        out = XlsxText::writeEscapedUtf8(out, range);
        out = put(out, "\"/>");
    }
    return put(out, "</mergeCells>");
}

} // namespace

namespace XlsxWorksheetPart {

// Must grow with any markup added to write. One row holding "A" and "BC" gives 512 + 32 + 2 * 96 =
// 736, plus three times kMaxEscapedBytesPerUnit.
qsizetype sizeBound(const QList<QStringList>& rows, const QStringList& merges) {
    qsizetype bound = kPartMarkup;
    for (const QStringList& row : rows) {
        bound += kRowMarkup;
        for (const QString& text : row) {
            bound += kCellMarkup + XlsxText::kMaxEscapedBytesPerUnit * text.size();
        }
    }
    for (const QString& range : merges) {
        bound += kMergeMarkup + XlsxText::kMaxEscapedBytesPerUnit * range.size();
    }
    return bound;
}

char* write(char* out, const QList<QStringList>& rows, const QStringList& merges) {
    out = put(out, XlsxText::kDeclaration);
    out = put(out, "\n<worksheet xmlns=\"");
    out = put(out, XlsxNamespaces::kSpreadsheetMain);
    out = put(out, "\"><sheetData>");
    const std::vector<QByteArray> letters = columnLetters(rows);
    char rowNumber[24];
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows count from 1. The view lies in rowNumber and serves the row and its cells until the
        // next pass overwrites it.
        const std::string_view number(rowNumber,
                                      static_cast<std::size_t>(putNumber(rowNumber, i + 1) - rowNumber));
        out = put(out, "<row r=\"");
        out = put(out, number);
        out = put(out, "\">");
        const QStringList& row = rows[i];
        for (qsizetype j = 0; j < row.size(); ++j) {
            out = putCell(out, letters[static_cast<std::size_t>(j)], number, row[j]);
        }
        out = put(out, "</row>");
    }
    out = put(out, "</sheetData>");
    out = putMerges(out, merges);
    return put(out, "</worksheet>");
}

} // namespace XlsxWorksheetPart
