#pragma once

#include "spreadsheet/NameGuesses.h"
#include "spreadsheet/SheetPick.h"

// What a duty roster import would write, for the confirmation before the
// groups are replaced.
struct DutyImportPreview {
    // The worksheet read, or the choice among the book's sheets while it is open.
    SheetPick sheet;
    int groups = 0;
    int members = 0;
    NameGuesses guesses;

    // Something the teacher should see before the groups are replaced: the
    // sheet read among several, or members found by name alone.
    bool asksFirst() const { return sheet.amongSeveral || guesses.guessedRows() > 0; }
};
