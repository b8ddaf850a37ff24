/*
 * Stops a sheet that grows too large by throwing.
 */
#include "spreadsheet/SheetLimits.h"

#include "spreadsheet/ExcelIOError.h"

namespace SheetLimits {

void checkAnotherRow(qsizetype rowsKept) {
    // The extra one is the header: after 50001 kept rows, another throws.
    if (rowsKept >= kMaxDataRows + 1) {
        throw ExcelIOError(ExcelIOError::Case::tooManyRows);
    }
}

void checkFilledColumn(qsizetype column) {
    if (column >= kMaxColumns) {
        throw ExcelIOError(ExcelIOError::Case::tooManyColumns);
    }
}

} // namespace SheetLimits
