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
    // Rows a 班级 column gives to another class, passed over.
    int otherClassRows = 0;

    // "写入 N 条成绩", the exams created and updated, the rows of other
    // classes, and up to eight skipped rows with "…其余 N 行略" for the rest.
    QString summary() const;
    // "其他班级 N 行，未导入".
    static QString otherClassLine(int rows);
};
