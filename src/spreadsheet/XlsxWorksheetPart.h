#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// "xl/worksheets/sheet1.xml": every cell an inline string, then the merges.
namespace XlsxWorksheetPart {

inline constexpr char kPath[] = "xl/worksheets/sheet1.xml";

// The most bytes the part of these rows can take, and the part written at
// `out` with that much room; returns the end of what was written.
qsizetype sizeBound(const QList<QStringList>& rows, const QStringList& merges);
char* write(char* out, const QList<QStringList>& rows, const QStringList& merges);

} // namespace XlsxWorksheetPart
