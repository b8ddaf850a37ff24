#pragma once

#include "spreadsheet/NumberedRow.h"

#include <QList>
#include <QString>

// The table an import reads from a file, with the worksheet it comes from.
struct SheetTable {
    // The worksheet as the workbook names it; empty for delimited text.
    QString sheetName;
    QList<NumberedRow> rows;

    // A refusal of the table's header, followed by the worksheet read, so a
    // teacher whose data lies on another sheet sees why.
    QString refusalNamingSheet(const QString& refusal) const { return refusalNamingSheet(refusal, sheetName); }
    static QString refusalNamingSheet(const QString& refusal, const QString& sheetName);
};
