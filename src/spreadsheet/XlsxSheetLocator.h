#pragma once

#include <QString>
#include <optional>

class XlsxPackage;
class XlsxRelationships;
struct XlsxWorkbookInfo;

// Which worksheet part of a workbook holds the table to import: the sheet a
// spreadsheet program opens on, else the first sheet listed in
// "xl/workbook.xml", found through its relationships.
namespace XlsxSheetLocator {

struct Located {
    QString path;
    // As the workbook lists it; empty when the workbook does not.
    QString name;
};

std::optional<Located> sheetToRead(const XlsxPackage& package, const XlsxWorkbookInfo& workbook,
                                   const XlsxRelationships& relationships);

} // namespace XlsxSheetLocator
