#pragma once

// The fixed identifiers of Office Open XML (transitional) and its packaging.
namespace XlsxNamespaces {

inline constexpr char kContentTypes[] = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr char kRelationships[] = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr char kSpreadsheetMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr char kDocumentRelationships[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr char kOfficeDocumentType[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr char kWorksheetType[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";

} // namespace XlsxNamespaces
