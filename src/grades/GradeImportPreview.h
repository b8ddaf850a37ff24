#pragma once

#include "spreadsheet/NameGuesses.h"
#include "spreadsheet/SheetPick.h"

// What a grade import in the template's layout would read from a file,
// for the confirmation before anything is written.
struct GradeImportPreview {
    // The worksheet read, or the choice among the book's sheets while it is open.
    SheetPick sheet;
    // Rows of the class with a filled 分数 cell, the template's sample row aside.
    int scoreRows = 0;
    NameGuesses guesses;
};
