#pragma once

#include "spreadsheet/SkippedSheetRow.h"

#include <QList>
#include <QString>

// What one roster import wrote and which rows it left out.
struct DutyExcelImportResult {
    using SkippedRow = SkippedSheetRow;

    int groupsWritten = 0;
    int membersWritten = 0;
    QList<SkippedRow> skipped;

    // "写入 G 个小组、M 名成员", then the skipped rows: a count line, the
    // first eight and how many more were left out.
    QString summary() const;
};
