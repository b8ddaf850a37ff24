#pragma once

#include "spreadsheet/SkippedSheetRow.h"

#include <QList>
#include <QString>

// What one roster import wrote. It writes every row or nothing: a row it
// cannot read ends the import before any group is replaced.
struct DutyExcelImportResult {
    int groupsWritten = 0;
    int membersWritten = 0;
    // The template's sample rows, passed over.
    QList<SkippedSheetRow> skipped;

    // "写入 G 个小组、M 名成员", then the rows passed over.
    QString summary() const;
};
