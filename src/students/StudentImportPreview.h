#pragma once

#include "spreadsheet/SheetPick.h"
#include "spreadsheet/SheetTable.h"

#include <QString>
#include <QStringList>

// What a student-sheet import would do, read before anything is written.
struct StudentImportPreview {
    // Named rows of this class (as validRowCount counts them).
    int rows = 0;
    // No such row, but the template's sample row: the template imported
    // before any student was written into it.
    bool onlyTemplateSample = false;
    // Rows that would add a student although a student of this class bears
    // the name under another number, each as "李明（表中学号 1，本班学号
    // 2024030101）", in sheet order.
    QStringList sameNameNewStudents;
    // Every row the import would write is such a row: the sheet numbers the
    // class's students some other way (班内序号 typed as 学号).
    bool onlySameNameNewStudents = false;
    // Rows that would give a stored student another name, each as
    // "王芳（学号 2024001）将改名为「李明」", in sheet order.
    QStringList renames;
    // The worksheet read, or the choice among the book's sheets while it is open.
    SheetPick sheet;
    // The rows read, for the import once the teacher confirms.
    SheetTable table;

    // "李明（表中学号 1，本班学号 2024030101）等 10 人与本班学生同名但学号不同，
    // 导入会新增同名学生"; empty when no row would.
    QString sameNameWarning() const;
    // "王芳（学号 2024001）将改名为「李明」等 N 人"; empty when no row would.
    QString renameWarning() const;
    // Most rows would rename a student: the sheet is likely another class's
    // or numbers the class another way.
    bool mostlyRenames() const { return renames.size() * 2 > rows; }
};
