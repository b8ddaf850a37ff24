#pragma once

#include "spreadsheet/NumberedRow.h"

#include <QList>
#include <string_view>
#include <vector>

// The merged ranges of a worksheet that run down over several rows. A roster
// grouped by gender merges 性别 down over each block; the spreadsheet shows
// the value beside every row of the block, so every row reads it.
class SheetMerges {
public:
    // The ref of a mergeCell element ("B3:B10"); one row high or unreadable
    // ranges are left out.
    void add(std::string_view reference);

    // Puts the value of each merge's first cell into the first column of the
    // rows below it. Merges that begin in the table's first row (its header)
    // or above, and rows the sheet leaves blank, are left alone. Each filled
    // cell counts into `cellCount`; passing `maxCells` throws
    // ExcelIOError::invalidFile.
    void fillDown(QList<NumberedRow>& rows, qsizetype& cellCount, qsizetype maxCells) const;

private:
    struct Range {
        int firstRow; // as the sheet numbers them
        int lastRow;
        int column; // 0-based
    };
    std::vector<Range> ranges_;
};
