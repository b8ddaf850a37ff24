#pragma once

#include "spreadsheet/SkippedSheetRow.h"

#include <QList>
#include <QString>

// What a grade import did, for the alert that follows it.
struct GradeExcelImportResult {
    using SkippedRow = SkippedSheetRow;

    int examCreated = 0;
    int examUpdated = 0;
    // Accepted scores; a student listed twice for one exam counts twice.
    int scoresWritten = 0;
    QList<SkippedRow> skipped;

    // "写入 N 条成绩", the exams created and updated, and up to eight skipped
    // rows with "…其余 N 行略" for the rest.
    QString summary() const;
};
