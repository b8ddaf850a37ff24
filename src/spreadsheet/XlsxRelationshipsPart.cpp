/*
 * Wraps one relationship in a complete part. Type and target are inserted as given, without
 * escaping, so callers must pass text that is already valid inside an attribute.
 */
#include "spreadsheet/XlsxRelationshipsPart.h"

#include "spreadsheet/XlsxNamespaces.h"
#include "spreadsheet/XlsxText.h"

namespace XlsxRelationshipsPart {

QByteArray build(const char* type, const char* target) {
    QByteArray xml = XlsxText::kDeclaration;
    xml += "\n<Relationships xmlns=\"";
    xml += XlsxNamespaces::kRelationships;
    xml += "\">\n<Relationship Id=\"rId1\" Type=\"";
    xml += type;
    xml += "\" Target=\"";
    xml += target;
    xml += "\"/>\n</Relationships>";
    return xml;
}

} // namespace XlsxRelationshipsPart
