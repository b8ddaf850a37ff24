#pragma once

#include "spreadsheet/NumberedRow.h"

#include <QList>

class ZipSource;

// Reads the table of a workbook's first worksheet, each part parsed while it
// is inflated.
namespace XlsxReader {

// Throws ExcelIOError: unzipFailed for what is no readable workbook (a part
// larger than XlsxPackage::kMaxPartSize included), emptySheet for a table
// without a non-empty cell.
QList<NumberedRow> read(ZipSource& archive);

} // namespace XlsxReader
