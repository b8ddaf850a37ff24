/*
 * Moves the cells out in row order, so the passed rows must not be reused.
 */
#include "spreadsheet/NumberedRow.h"

QList<QStringList> cellsOf(QList<NumberedRow>&& rows) {
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (NumberedRow& row : rows) {
        cells.append(std::move(row.cells));
    }
    return cells;
}
