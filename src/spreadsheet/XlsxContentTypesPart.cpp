/*
 * Builds the content types part from fixed text: defaults for the two file extensions, then
 * overrides for the workbook and its single sheet. The part names are literals, so a package that
 * uses it must store those parts under exactly these paths.
 */
#include "spreadsheet/XlsxContentTypesPart.h"

#include "spreadsheet/XlsxNamespaces.h"
#include "spreadsheet/XlsxText.h"

namespace XlsxContentTypesPart {

QByteArray build() {
    QByteArray xml = XlsxText::kDeclaration;
    xml += "\n<Types xmlns=\"";
    xml += XlsxNamespaces::kContentTypes;
    xml += "\">\n"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>\n"
           "<Override PartName=\"/xl/workbook.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>\n"
           "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>\n"
           "</Types>";
    return xml;
}

} // namespace XlsxContentTypesPart
