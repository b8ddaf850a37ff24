#pragma once

#include <QByteArray>

// "[Content_Types].xml" of a one-sheet workbook.
namespace XlsxContentTypesPart {

inline constexpr char kPath[] = "[Content_Types].xml";
QByteArray build();

} // namespace XlsxContentTypesPart
