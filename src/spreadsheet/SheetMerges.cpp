/*
 * Collects the merges of a worksheet that run downwards, then copies each one's top value into the
 * rows below it. add parses and keeps the ranges, and fillDown applies those kept so far, so the
 * ranges must be added first. Rows are found by their sheet row number, not by their place in the
 * list, since blank rows may be absent from it.
 */
#include "spreadsheet/SheetMerges.h"

#include "spreadsheet/CellReference.h"
#include "spreadsheet/ExcelIOError.h"

#include <QMap>
#include <optional>

namespace {

struct MergeCorner {
    int column = 0;
    int row = 0;
};

// "AB12" as a 0-based column and the row number; letters A to Z only.
std::optional<MergeCorner> mergeCorner(std::string_view reference) {
    std::size_t at = 0;
    int column = 0;
    for (; at < reference.size(); ++at) {
        char c = reference[at];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c < 'A' || c > 'Z') {
            break;
        }
        // Base 26 with A as 1: AB gives 1 * 26 + 2 = 28, returned as the 0-based column 27.
        column = column * 26 + (c - 'A' + 1);
        if (column > CellReference::kLastColumn + 1) {
            return std::nullopt;
        }
    }
    int row = 0;
    for (; at < reference.size(); ++at) {
        const char c = reference[at];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        row = row * 10 + (c - '0');
        if (row > CellReference::kLastRow + 1) {
            return std::nullopt;
        }
    }
    // Still zero when the letters or digits are absent, as in "12" or "B", or when the row is 0.
    if (column == 0 || row == 0) {
        return std::nullopt;
    }
    return MergeCorner{column - 1, row};
}

} // namespace

void SheetMerges::add(std::string_view reference) {
    const std::size_t colon = reference.find(':');
    if (colon == std::string_view::npos) {
        return;
    }
    const auto first = mergeCorner(reference.substr(0, colon));
    const auto last = mergeCorner(reference.substr(colon + 1));
    // The last column is not kept: B3:D10 fills column B alone.
    if (first && last && last->row > first->row) {
        ranges_.push_back({first->row, last->row, first->column});
    }
}

void SheetMerges::fillDown(QList<NumberedRow>& rows, qsizetype& cellCount, qsizetype maxCells) const {
    if (rows.isEmpty() || ranges_.empty()) {
        return;
    }
    QMap<int, qsizetype> rowAt; // sheet row number → index into rows
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        rowAt.insert(rows[i].rowNumber, i); // the first of two equal numbers wins
    }
    const int headerRow = rows.first().rowNumber;
    for (const Range& range : ranges_) {
        const auto top = rowAt.constFind(range.firstRow);
        if (range.firstRow <= headerRow || top == rowAt.cend()) {
            continue;
        }
        const QString value = rows[*top].cells.value(range.column);
        if (value.isEmpty()) {
            continue;
        }
        // The map runs in sheet order: for B3:B10 with rows 3, 4 and 7 present, rows 4 and 7 are
        // filled.
        for (auto below = std::next(top); below != rowAt.cend() && below.key() <= range.lastRow; ++below) {
            QStringList& cells = rows[*below].cells;
            if (cells.size() <= range.column) {
                // Padding counts too: a one-cell row filled at column 3 adds 3 here and 1 below.
                cellCount += range.column + 1 - cells.size();
                cells.resize(range.column + 1);
            }
            cells[range.column] = value;
            if (++cellCount > maxCells) {
                throw ExcelIOError(ExcelIOError::Case::invalidFile);
            }
        }
    }
}
