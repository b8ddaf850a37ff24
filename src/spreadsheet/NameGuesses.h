#pragma once

#include "spreadsheet/RowStudent.h"

#include <QString>
#include <QStringList>

// The rows of an import whose student was found, and those among them whose
// 学号 named nobody, found by their name alone: the confirmation says how
// many and names a few before anything is written.
class NameGuesses {
public:
    // Counts a row whose student was found; a guessed one by the student's name.
    void count(const RowStudent& row, const QString& studentName);

    int guessedRows() const { return guessed_; }
    // "12 行的学号对不上本班学生，按姓名对上：李明、孙悦…"; empty without such rows.
    QString line() const;
    // Every row found was found by its name alone: going back is the safer answer.
    bool coverEveryRow() const { return guessed_ > 0 && guessed_ == found_; }

private:
    int found_ = 0;
    int guessed_ = 0;
    QStringList names_;
    bool moreNames_ = false;
};
