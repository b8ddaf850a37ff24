#pragma once

#include <string_view>

// The fixed identifiers of Office Open XML (transitional) and its packaging.
namespace XlsxNamespaces {

inline constexpr char kContentTypes[] = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr char kRelationships[] = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr char kSpreadsheetMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr char kStrictSpreadsheetMain[] = "http://purl.oclc.org/ooxml/spreadsheetml/main";
inline constexpr char kDocumentRelationships[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr char kOfficeDocumentType[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr char kWorksheetType[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";

// The namespaces a reader of workbook parts tells apart, as the XML scanner
// numbers them.
enum Id : int { kSpreadsheetMl = 1, kPackageRelationships = 2 };
int classify(std::string_view namespaceName);

// SpreadsheetML elements in either of its namespaces, or in none (as in
// hand-written sheets).
bool isSpreadsheetMl(int namespaceId);
bool isRelationship(int namespaceId);

} // namespace XlsxNamespaces
