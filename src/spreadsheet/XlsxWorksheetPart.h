#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// "xl/worksheets/sheet1.xml": every cell an inline string, then the merges.
namespace XlsxWorksheetPart {

inline constexpr char kPath[] = "xl/worksheets/sheet1.xml";
QByteArray build(const QList<QStringList>& rows, const QStringList& merges);

} // namespace XlsxWorksheetPart
