#pragma once

#include "spreadsheet/NumberedRow.h"
#include "spreadsheet/SheetTable.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

using SheetRows = QList<QStringList>;

// The spreadsheet engine's entry points: every import reads through readRows,
// every workbook export is written by writeXLSX.
namespace ExcelIO {

// Reading a picked file: refuses legacy .xls and LibreOffice's .ods (by name,
// or by the kind a package that holds no workbook declares), reads zip content
// as a workbook and anything else as CSV or TSV (refusing text separated by
// semicolons). Throws KivoraError when the file cannot be read, else ExcelIOError.
SheetRows readRows(const QString& path);
// The same rows, each with the row number the spreadsheet program shows: the
// worksheet's own row number, or the CSV record's (blank records counted).
QList<NumberedRow> readNumberedRows(const QString& path);
// The numbered rows with the name of the worksheet they come from.
SheetTable readTable(const QString& path);
// Every worksheet of a workbook that has cells, the one it opens on first;
// the one table of a text file.
QList<SheetTable> readTables(const QString& path);

QByteArray writeXLSX(const QString& sheetName, const SheetRows& rows, const QStringList& merges = {});
QString cellRef(int col, int row);

SheetRows readXLSX(const QByteArray& data);
QList<NumberedRow> readNumberedXLSX(const QByteArray& data);
QString formatExcelNumber(const QString& text);

SheetRows readCSV(const QByteArray& data);
QList<NumberedRow> readNumberedCSV(const QByteArray& data);
std::optional<QString> decodeText(const QByteArray& data);
QChar preferredDelimiter(const QString& text);
// A cell that a spreadsheet program would run as a formula (it begins with
// =, +, -, @, a tab or a carriage return and is no plain number) is written
// with an apostrophe in front.
QByteArray writeCSV(const SheetRows& rows);
// For a CSV written line by line: one row without its line break (rows are
// joined by "\r\n"), and the mark the file starts with.
QString csvLine(const QStringList& row);
QByteArray csvByteOrderMark();

bool isOleCompound(const QByteArray& data);
bool isZipArchive(const QByteArray& data);

// Header and student-number clean-up shared by every import.
QString compactHeader(const QString& text);

} // namespace ExcelIO
