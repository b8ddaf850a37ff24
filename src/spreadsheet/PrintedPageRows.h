#pragma once

#include "spreadsheet/SheetHeaderRow.h"

#include <QStringList>

// The lines a printed report puts between the rows of a table, kept when it
// is saved or exported as a sheet: the header again at the top of each page,
// the page number (第1页/共2页), and totals, averages and signatures below
// the students (合计, 平均分, 班主任签字). No import reads a student in them.
namespace PrintedPageRows {

// Whether the data row `cells` below `header` (the import's header, found by
// `rule`) is one of those lines.
bool isPageLine(const QStringList& header, const QStringList& cells, const SheetHeaderRow::Rule& rule);

} // namespace PrintedPageRows
