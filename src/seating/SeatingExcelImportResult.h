#pragma once

#include "spreadsheet/NameGuesses.h"
#include "spreadsheet/SheetEvidence.h"
#include "spreadsheet/SheetPick.h"
#include "spreadsheet/SkippedSheetRow.h"

#include <QList>
#include <QString>

// What a seating import did.
struct SeatingExcelImportResult {
    using Skipped = SkippedSheetRow;

    // Placements that put a student on a seat.
    qint64 placed = 0;
    // Placements that marked a seat "不排".
    qint64 blocked = 0;
    QList<Skipped> skipped;
    // The seats found by a name alone beside a number that is nobody's 学号.
    NameGuesses guesses = {};
    // How a drawn grid's seats found their students, by a 学号 written with
    // the name or by the name alone: which sheet of a book is this class's.
    SheetEvidence found = {};
    // The worksheet read, or the choice among the book's sheets while it is open.
    SheetPick sheet = {};

    // "已安排 N 个座位", the blocked count, and the first eight skipped rows.
    QString summary() const;
    // Nothing placed, blocked or skipped: the sheet held no seat at all.
    bool readNothing() const { return placed == 0 && blocked == 0 && skipped.isEmpty(); }
};
