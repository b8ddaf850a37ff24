#pragma once

#include <QString>

// What a grade import in the template's layout would read from a file,
// for the confirmation before anything is written.
struct GradeImportPreview {
    // The worksheet read; empty for delimited text.
    QString sheetName;
    // Rows of the class with a filled 分数 cell.
    int scoreRows = 0;
};
