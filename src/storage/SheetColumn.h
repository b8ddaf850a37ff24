#pragma once

#include <QString>

// One column of a spreadsheet the teacher can choose. The id is the header
// exactly as written in the sheet and is also what identifies the column.
struct SheetColumn {
    QString id;
    QString hint;
    bool required = false;

    bool operator==(const SheetColumn&) const = default;
};
