#pragma once

#include "spreadsheet/SkippedSheetRow.h"

#include <QList>
#include <QMap>
#include <QString>

// What a timetable import did: the lessons it wrote and the rows it passed
// over, each with the row number the spreadsheet program shows.
struct TimetableExcelImportResult {
    using Skipped = SkippedSheetRow;

    int lessonsWritten = 0;
    // The days the board shows (5 … 7), and of the lessons written, how many
    // fell on each day past them, by the weekday's raw value (6 or 7).
    int boardDays = 7;
    QMap<int, int> writtenOutOfSight;
    QList<Skipped> skipped;

    // "写入 N 节课", where lessons went that the board does not show ("其中 2
    // 节在周六，当前课表为五天制，切换为六天或七天制后可见"), then "跳过 M 行："
    // and up to eight "第R行：原因" lines.
    QString summary() const;
};
