#pragma once

#include <QList>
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

// The other listed sheets the archive holds, in the workbook's order: where
// the table lies when the sheet to read is empty.
QList<Located> otherSheets(const XlsxPackage& package, const XlsxWorkbookInfo& workbook,
                           const XlsxRelationships& relationships, const Located& read);

} // namespace XlsxSheetLocator
