#pragma once

#include <QList>
#include <QString>

// What one student-sheet import created, updated and left out.
struct StudentExcelImportResult {
    struct SkippedRow {
        // The row number the spreadsheet program shows.
        int row = 0;
        QString reason;

        bool operator==(const SkippedRow&) const = default;
    };

    int created = 0;
    int updated = 0;
    QList<SkippedRow> skipped;
    // Filled cells of imported rows that could not be read, each with its
    // row: "出生日期「2010.05」无法识别，未导入".
    QList<SkippedRow> unreadCells;

    // "新增 N 人，更新 M 人", then the skipped rows: a count line, the first
    // eight and how many more were left out; then the unread cells alike.
    QString summary() const;
};
