#pragma once

#include <QByteArray>
#include <QString>

// "xl/workbook.xml" listing the one worksheet.
namespace XlsxWorkbookPart {

inline constexpr char kPath[] = "xl/workbook.xml";
QByteArray build(const QString& sheetName);

} // namespace XlsxWorkbookPart
