#pragma once

#include <QString>
#include <optional>

class XlsxPackage;
class XlsxRelationships;
struct XlsxWorkbookInfo;

// Which worksheet part of a workbook holds the table to import: the first
// sheet listed in "xl/workbook.xml", found through its relationships.
namespace XlsxSheetLocator {

std::optional<QString> firstSheetPath(const XlsxPackage& package, const XlsxWorkbookInfo& workbook,
                                      const XlsxRelationships& relationships);

} // namespace XlsxSheetLocator
