#pragma once

#include <QString>
#include <QStringList>

// What a student-sheet import would do, read before anything is written.
struct StudentImportPreview {
    // Named rows of this class (as validRowCount counts them).
    int rows = 0;
    // Rows that would add a student although a student of this class bears
    // the name under another number, each as "李明（表中学号 1，本班学号
    // 2024030101）", in sheet order.
    QStringList sameNameNewStudents;
    // Every row the import would write is such a row: the sheet numbers the
    // class's students some other way (班内序号 typed as 学号).
    bool onlySameNameNewStudents = false;

    // "李明（表中学号 1，本班学号 2024030101）等 10 人与本班学生同名但学号不同，
    // 导入会新增同名学生"; empty when no row would.
    QString sameNameWarning() const;
};
