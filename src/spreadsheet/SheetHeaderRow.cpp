/*
 * Finds the header among the first rows of a sheet and returns the table from there on.
 * fromHeader() drops the rows above it, folds a second header line into the first, and then
 * removes printed page lines. The order matters, since page lines are recognised by the merged
 * header. The Rule passed in decides which cells name columns and which set of columns makes a
 * header.
 */
#include "spreadsheet/SheetHeaderRow.h"

#include "spreadsheet/PrintedPageRows.h"
#include "storage/StudentSheetHeadings.h"

#include <algorithm>

namespace SheetHeaderRow {

namespace {

// Cells that name no column are left out, and two wordings of the same column count once.
QSet<QString> namedColumns(const QStringList& cells, const Rule& rule)
{
    QSet<QString> columns;
    for (const QString& cell : cells) {
        if (QString column = rule.columnOf(cell); !column.isEmpty()) {
            columns.insert(std::move(column));
        }
    }
    return columns;
}

// Empty, or the header's own text carried down by a merged header cell.
bool holdsNoData(const QStringList& header, const QStringList& row, qsizetype column)
{
    const QString cell = row.value(column).trimmed();
    return cell.isEmpty() || cell == header.value(column).trimmed();
}

// A row belongs to the header only if it holds nothing of its own in the key columns; a single
// student number or name there makes it data.
bool continuesHeader(const QStringList& header, const QStringList& below, const Rule& rule)
{
    for (qsizetype column = 0; column < header.size(); ++column) {
        if (rule.rowKeys.contains(rule.columnOf(header.at(column))) && !holdsNoData(header, below, column)) {
            return false;
        }
    }
    return true;
}

void takeColumnsFromBelow(QStringList& header, const QStringList& below, const Rule& rule)
{
    for (qsizetype column = 0; column < below.size(); ++column) {
        if (column >= header.size()) {
            header.resize(column + 1);
        }
        // The upper line wins where it already names a column. With 学号, 姓名, 成绩 above two blanks
        // and 语文, the third cell becomes 语文 if the rule knows that word but not 成绩.
        if (rule.columnOf(header.at(column)).isEmpty() && !rule.columnOf(below.at(column)).isEmpty()) {
            header[column] = below.at(column);
        }
    }
}

} // namespace

Rule namingStudents(const SheetImportConventions::AliasTable& aliases, const QStringList& headers,
                    const QStringList& needed)
{
    const QStringList keys{StudentSheetHeadings::numberTitle(), StudentSheetHeadings::nameTitle()};
    // The lambdas hold copies of the tables, so the rule may outlive the arguments it was built
    // from.
    return {[aliases, headers](const QString& cell) {
                return SheetImportConventions::headerOf(cell, aliases, headers);
            },
            [keys, needed](const QSet<QString>& columns) {
                // One of number and name is enough, but the needed columns must all be present.
                const auto named = [&columns](const QString& column) { return columns.contains(column); };
                return std::any_of(keys.cbegin(), keys.cend(), named) &&
                       std::all_of(needed.cbegin(), needed.cend(), named);
            },
            keys};
}

QList<NumberedRow> fromHeader(QList<NumberedRow> rows, const Rule& rule)
{
    const qsizetype searched = std::min(rows.size(), kRowsSearched);
    qsizetype at = 0;
    while (at < searched && !rule.isHeader(namedColumns(rows.at(at).cells, rule))) {
        ++at;
    }
    // Without a header, or without rows, the input goes back unchanged, so the caller cannot take
    // the first row for a header unchecked.
    if (at == searched) {
        return rows;
    }
    rows.remove(0, at);
    if (rows.size() > 1 && continuesHeader(rows.at(0).cells, rows.at(1).cells, rule)) {
        takeColumnsFromBelow(rows[0].cells, rows.at(1).cells, rule);
        rows.removeAt(1);
    }
    const QStringList header = rows.first().cells;
    // The search starts below the header, which would otherwise match as a repeat of itself.
    // Remaining rows keep their rowNumber, so messages still point to the right line of the sheet.
    rows.erase(std::remove_if(rows.begin() + 1, rows.end(),
                              [&](const NumberedRow& row) {
                                  return PrintedPageRows::isPageLine(header, row.cells, rule);
                              }),
               rows.end());
    return rows;
}

} // namespace SheetHeaderRow
