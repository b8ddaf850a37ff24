#pragma once

#include "spreadsheet/NameGuesses.h"
#include "spreadsheet/SheetPick.h"

#include <QString>

// What a grade import in the template's layout would read from a file,
// for the confirmation before anything is written.
struct GradeImportPreview {
    // The worksheet read, or the choice among the book's sheets while it is open.
    SheetPick sheet;
    // Rows of the class with a filled 分数 cell, the template's sample row aside.
    int scoreRows = 0;
    // No such row, but the template's sample row: the template imported as
    // it was downloaded.
    bool onlyTemplateSample = false;
    NameGuesses guesses;

    // Why nothing can be imported from a file without score rows: the
    // template's sample alone, or `otherwise`.
    QString nothingRead(const QString& otherwise) const
    {
        return onlyTemplateSample ? QStringLiteral("表中只有模板的示例行，请先填写成绩再导入。") : otherwise;
    }
};
