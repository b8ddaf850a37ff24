#pragma once

#include "spreadsheet/RowStudent.h"

// How far one worksheet's rows find the class's students, for telling which
// sheet of a book is this class's.
struct SheetEvidence {
    // The import finds its header in the sheet.
    bool readable = false;
    // Rows whose 学号 and 姓名 name one student of the class.
    int byNumber = 0;
    // Rows found by their name alone.
    int byName = 0;

    void count(const RowStudent& row)
    {
        if (row.kind == RowStudent::Kind::numbered) {
            ++byNumber;
        } else if (row.found()) {
            ++byName;
        }
    }
};
