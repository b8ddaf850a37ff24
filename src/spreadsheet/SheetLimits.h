#pragma once

#include <QtGlobal>

// The size of sheet every import takes: far beyond any class's roster, marks
// or timetable, and small enough that a sheet made to exhaust the program is
// refused while it is read, before anything is written.
namespace SheetLimits {

constexpr qsizetype kMaxDataRows = 50'000;
constexpr qsizetype kMaxColumns = 1'000;

// For a sheet that keeps one more non-empty row after `rowsKept` (the header
// is the first): throws ExcelIOError::tooManyRows past the header and
// kMaxDataRows data rows.
void checkAnotherRow(qsizetype rowsKept);
// For a filled cell in this 0-based column: throws ExcelIOError::tooManyColumns
// from the column after the last allowed one.
void checkFilledColumn(qsizetype column);

} // namespace SheetLimits
