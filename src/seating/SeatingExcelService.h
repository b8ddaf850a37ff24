#pragma once

#include "seating/SeatingChart.h"
#include "seating/SeatingExcelImportResult.h"
#include "spreadsheet/SheetImportConventions.h"
#include "spreadsheet/SheetTable.h"
#include "storage/StudentListItem.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>
#include <utility>

// Seating charts exchanged with spreadsheets: the list template, the list
// import (one row per seat: 排, 列, 学号, 姓名, 状态) and the grid import of
// the workbook the seating export writes. Imports take values and return
// values; the chart handed in is never changed.
//
// `rowNumbers` give the number the spreadsheet program shows for each row;
// without them a row's number is its position, the first row being 1.
namespace SeatingExcelService {

using SheetRows = QList<QStringList>;
using ImportOutcome = std::pair<SeatingChart, SeatingExcelImportResult>;

// The largest number of rows or columns a chart may have.
inline constexpr qint64 maxSide = 20;

// "排", "列", "学号", "姓名", "状态".
const QStringList& headers();
// Other wordings of the five headers.
const SheetImportConventions::AliasTable& aliases();

// "座位表导入模板.xlsx": the chart's seats as list rows, or three sample rows
// for a chart without seats. Returns the written file's path.
QString templateFile(const SeatingChart& chart, const QHash<QString, StudentListItem>& students);

// Reads a picked file (legacy .xls refused) and imports it as a list or as a
// seat grid, whichever it is. A file that seats nobody is refused with the
// rows or cells it could not read, so that the chart stays as it was. Of a
// book, the worksheet named `sheetName` is read when the teacher chose one,
// else the one that seats the class's students (SheetPick); while the choice
// is open the result's `sheet` says so and the chart is returned unchanged.
ImportOutcome importFile(const QString& path, const SeatingChart& chart,
                         const QList<StudentListItem>& students, const QString& sheetName = {});
// The same for one worksheet already read.
ImportOutcome importTable(const SheetTable& table, const SeatingChart& chart,
                          const QList<StudentListItem>& students);

// The list form, merged into the chart: seats no row names keep what they
// hold; the grid grows to the highest 排 and 列 named (never shrinks).
ImportOutcome importList(const SheetRows& rows, const SeatingChart& chart, const QList<StudentListItem>& students,
                         const QList<int>& rowNumbers = {});

bool isListHeader(const QStringList& row);
SheetImportConventions::HeaderMap columnIndex(const QStringList& row);
QString value(const QString& header, const QStringList& row, const SheetImportConventions::HeaderMap& map);
// "第3排" gives 3, "07" 7, full-width "１２" 12; "3.0", "三" and "" give none.
std::optional<qint64> parseIndex(const QString& text);
// "不排", "禁用" or "不可坐".
bool isBlockedToken(const QString& text);

// The grid form: the whole seating replaced by what the grid shows.
bool isVisualTable(const SheetRows& rows);
// "6排×8列" in the caption gives (6, 8).
std::optional<std::pair<qint64, qint64>> parseSize(const QString& caption);
qint64 inferSeatColumns(const SheetRows& seatRows, qsizetype width);
QList<qsizetype> pickSeatColumns(const SheetRows& seatRows, qsizetype width, qint64 cols);
ImportOutcome importVisual(const SheetRows& rows, const SeatingChart& chart, const QList<StudentListItem>& students,
                           const QList<int>& rowNumbers = {});

} // namespace SeatingExcelService
