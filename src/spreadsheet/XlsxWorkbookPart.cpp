/*
 * Builds the workbook markup as one byte string: a single sheet tied to relationship rId1, with
 * the sheet name escaped because it lands inside a quoted attribute.
 */
#include "spreadsheet/XlsxWorkbookPart.h"

#include "spreadsheet/XlsxNamespaces.h"
#include "spreadsheet/XlsxText.h"

namespace XlsxWorkbookPart {

QByteArray build(const QString& sheetName) {
    QByteArray xml = XlsxText::kDeclaration;
    xml += "\n<workbook xmlns=\"";
    xml += XlsxNamespaces::kSpreadsheetMain;
    xml += "\" xmlns:r=\"";
    xml += XlsxNamespaces::kDocumentRelationships;
    xml += "\">\n<sheets><sheet name=\"";
    xml += XlsxText::escape(sheetName).toUtf8();
    xml += "\" sheetId=\"1\" r:id=\"rId1\"/></sheets>\n</workbook>";
    return xml;
}

} // namespace XlsxWorkbookPart
