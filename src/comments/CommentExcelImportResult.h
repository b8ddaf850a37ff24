#pragma once

#include <QList>
#include <QString>

// What one comment import wrote and which rows it left out.
struct CommentExcelImportResult {
    struct SkippedRow {
        // The row number the spreadsheet program shows.
        int row = 0;
        QString reason;

        bool operator==(const SkippedRow&) const = default;
    };

    int written = 0;
    QList<SkippedRow> skipped;

    // "写入 N 条评语", then the skipped rows: a count line, the first eight
    // and how many more were left out.
    QString summary() const;
};
