#pragma once

#include "spreadsheet/SheetTable.h"

class ZipSource;

// Reads the table of the worksheet a workbook opens on (else its first; when
// that one is empty, the first listed sheet that has cells), each part parsed
// while it is inflated.
namespace XlsxReader {

// Throws ExcelIOError: unzipFailed for what is no readable workbook, tooLarge
// for a part larger than XlsxPackage::kMaxPartSize, emptySheet for a workbook
// without a non-empty cell.
SheetTable read(ZipSource& archive);
// Every worksheet that has cells, in the workbook's order, the one it opens
// on first; emptySheet when none has.
QList<SheetTable> readAll(ZipSource& archive);

} // namespace XlsxReader
