#pragma once

#include "spreadsheet/NameGuesses.h"
#include "spreadsheet/SheetPick.h"

#include <QStringList>

// What an all-subjects import would find in a file; nothing is written to get it.
struct GradeAllSubjectsImportPreview {
    // The worksheet read, or the choice among the book's sheets while it is open.
    SheetPick sheet;
    int studentCount = 0;
    int subjectCount = 0;
    // The title of each subject column, left to right (a subject given twice
    // is listed twice).
    QStringList subjectTitles;
    int estimatedScores = 0;
    // Headers that give no subject column, left to right.
    QStringList skippedColumns;
    // Figures made from a subject's score (化学赋分, 化学等级, 化学排名),
    // left to right: passed over.
    QStringList derivedColumns;
    // Subject columns without a single number (A/B, 合格/优秀), left to right:
    // they make no exam.
    QStringList columnsWithoutScores;
    // Headers that name no subject yet: the import adds them as the class's
    // own subjects.
    QStringList newSubjectNames;
    NameGuesses guesses;
};
