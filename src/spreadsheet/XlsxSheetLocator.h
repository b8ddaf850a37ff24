#pragma once

#include "spreadsheet/ZipReader.h"

#include <optional>

// Which worksheet part of an unpacked workbook holds the table to import: the
// first sheet listed in "xl/workbook.xml", found through its relationships.
namespace XlsxSheetLocator {

std::optional<QString> firstSheetPath(const ZipReader::Entries& entries);

} // namespace XlsxSheetLocator
