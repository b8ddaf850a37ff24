#pragma once

#include "spreadsheet/NameGuesses.h"
#include "spreadsheet/SheetPick.h"

// What a comment import would store, for the confirmation before anything
// is written.
struct CommentImportPreview {
    // The worksheet read, or the choice among the book's sheets while it is open.
    SheetPick sheet;
    // Rows with a comment, the template's sample rows aside.
    int comments = 0;
    // Of the comments to write, those whose student already has one of that
    // kind, which the import replaces.
    int replacing = 0;
    NameGuesses guesses;
};
