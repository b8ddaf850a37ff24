#pragma once

#include "spreadsheet/SkippedSheetRow.h"

#include <QList>
#include <QString>

// What one comment import wrote and which rows it left out.
struct CommentExcelImportResult {
    using SkippedRow = SkippedSheetRow;

    int written = 0;
    QList<SkippedRow> skipped;

    // "写入 N 条评语", then the skipped rows: a count line, the first eight
    // and how many more were left out.
    QString summary() const;
};
