#pragma once

#include <QStringList>

// What an all-subjects import would find in a file; nothing is written to get it.
struct GradeAllSubjectsImportPreview {
    // The worksheet read; empty for delimited text.
    QString sheetName;
    int studentCount = 0;
    int subjectCount = 0;
    // The title of each subject column, left to right (a subject given twice
    // is listed twice).
    QStringList subjectTitles;
    int estimatedScores = 0;
    // Headers that give no subject column, left to right.
    QStringList skippedColumns;
    // Headers that name no subject yet: the import adds them as the class's
    // own subjects.
    QStringList newSubjectNames;
};
