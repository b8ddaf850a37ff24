#pragma once

#include "spreadsheet/NumberedRow.h"

#include <QByteArray>
#include <QList>

// Reads the table of a workbook's first worksheet, each part parsed while it
// is inflated.
namespace XlsxReader {

// Throws ExcelIOError: unzipFailed for what is no readable workbook (a part
// larger than XlsxPackage::kMaxPartSize included), emptySheet for a table
// without a non-empty cell.
QList<NumberedRow> read(const QByteArray& archive);

} // namespace XlsxReader
