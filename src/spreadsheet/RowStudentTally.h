#pragma once

#include "spreadsheet/NameGuesses.h"
#include "spreadsheet/RowStudent.h"

#include <QString>
#include <optional>

// How the rows of one import found the class's students: those found by name
// alone, for the confirmation, and those that found nobody, for refusing a
// sheet none of whose rows is this class's before anything is written.
class RowStudentTally {
public:
    // Counts a row that named a student, found or not; a found one by the
    // student's name. A template's sample row counts in nothing.
    void count(const RowStudent& row, const QString& studentName);

    const NameGuesses& guesses() const { return guesses_; }

    // When rows named students and none is this class's: "表中的学号都对不上
    // 本班学生。请确认这是本班的成绩表。" with `sheetKind` for 成绩表.
    std::optional<QString> noneFound(const QString& sheetKind) const;

private:
    int found_ = 0;
    // Not found: rows with a number, and rows with only a name that nobody
    // has; a name two students share counts in neither.
    int unknownNumbers_ = 0;
    int unknownNames_ = 0;
    // Rows whose 学号 is a student of another name.
    int otherStudents_ = 0;
    NameGuesses guesses_;
};
