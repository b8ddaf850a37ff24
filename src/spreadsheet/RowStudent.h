#pragma once

#include <QString>

// Which of the class's students one row of a sheet means, as
// SheetRowStudents tells it, with what the row wrote to name them.
struct RowStudent {
    enum class Kind {
        // Its 学号 (leading zeros aside), under the same 姓名 or none.
        numbered,
        // No 学号: the one student of its 姓名.
        named,
        // A 学号 nobody has: the one student of its 姓名, a guess.
        guessed,
        // One of the import's own template sample rows: nobody.
        sample,
        // Its 学号 is a student of another 姓名, or its 姓名 cell writes
        // another student's 学号 beside the name: nobody.
        otherStudent,
        // Nobody has its 学号, and its 姓名 is nobody's or several students';
        // or its 姓名 cell writes a 学号 of another class (2023101 李明).
        notFound,
        // Neither 学号 nor 姓名.
        blank,
    };

    Kind kind = Kind::blank;
    // The student meant; for otherStudent, the one whose 学号 it is.
    QString studentId;
    // The row's 学号 cleaned (or the number its 姓名 cell writes where it has
    // none), and its 姓名 compacted; either may be empty. A row that wrote a
    // number with the name names it as the name alone where it is found, as
    // the cell was written (01 李明, 王芳2) where it is not, for the message.
    QString number;
    QString name;
    // How many of the class's students bear the name the row gives.
    int namesakes = 0;
    // For otherStudent: the name of the student whose 学号 it is.
    QString numberHolderName;

    bool found() const { return kind == Kind::numbered || kind == Kind::named || kind == Kind::guessed; }
    // "学号 2024001 是王芳，表中姓名为李明".
    QString otherStudentReason() const;
    // "模板示例行，未导入".
    static QString sampleReason();
};
