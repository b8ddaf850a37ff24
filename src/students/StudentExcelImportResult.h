#pragma once

#include "spreadsheet/SkippedSheetRow.h"

#include <QList>
#include <QString>

// What one student-sheet import created, updated and left out.
struct StudentExcelImportResult {
    using SkippedRow = SkippedSheetRow;

    int created = 0;
    int updated = 0;
    QList<SkippedRow> skipped;
    // Filled cells of imported rows that could not be read, each with its
    // row: "出生日期「2010.05」无法识别，未导入".
    QList<SkippedRow> unreadCells;
    // Named rows a 班级 column gives to another class, passed over.
    int otherClassRows = 0;

    // "新增 N 人，更新 M 人", "其他班级 N 人，未导入" when there were such rows,
    // then the skipped rows: a count line, the first eight and how many more
    // were left out; then the unread cells alike.
    QString summary() const;
};
