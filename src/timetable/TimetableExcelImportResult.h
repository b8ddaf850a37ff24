#pragma once

#include "spreadsheet/SkippedSheetRow.h"

#include <QList>
#include <QString>

// What a timetable import did: the lessons it wrote and the rows it passed
// over, each with the row number the spreadsheet program shows.
struct TimetableExcelImportResult {
    using Skipped = SkippedSheetRow;

    int lessonsWritten = 0;
    QList<Skipped> skipped;

    // "写入 N 节课", then "跳过 M 行：" and up to eight "第R行：原因" lines.
    QString summary() const;
};
