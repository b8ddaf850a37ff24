#pragma once

#include <QByteArray>

// A relationships part holding the one relationship "rId1".
namespace XlsxRelationshipsPart {

inline constexpr char kPackagePath[] = "_rels/.rels";
inline constexpr char kWorkbookPath[] = "xl/_rels/workbook.xml.rels";

QByteArray build(const char* type, const char* target);

} // namespace XlsxRelationshipsPart
