#pragma once

#include <QList>
#include <QStringList>

// One row of a read table with the number the spreadsheet program shows
// beside it (1 for the first row), so import summaries can name it.
struct NumberedRow {
    int rowNumber = 0;
    QStringList cells;

    bool operator==(const NumberedRow&) const = default;
};
Q_DECLARE_TYPEINFO(NumberedRow, Q_RELOCATABLE_TYPE);

// The cells alone, row by row.
QList<QStringList> cellsOf(QList<NumberedRow>&& rows);
