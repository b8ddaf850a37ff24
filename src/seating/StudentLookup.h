#pragma once

#include "spreadsheet/RowStudent.h"
#include "spreadsheet/SheetRowStudents.h"
#include "storage/StudentListItem.h"

#include <QList>
#include <QString>

// The class's student an imported seat names, as SheetRowStudents tells it,
// with the reason shown beside a seat that names nobody. A 学号 must be a
// student's (leading zeros aside) and agree with the 姓名 beside it; the name
// decides only where no number is given. A number written with the name in
// one cell (01 李明, as teachers draw seat grids) is no 学号 given: a 序号 or
// seat number nobody has leaves the seat to the name, a guess the
// confirmation names; another class's 学号 (2023101 李明) seats nobody.
class StudentLookup {
public:
    struct Outcome {
        bool found = false;
        // The student's local id when found.
        QString studentId;
        // Why nobody was found, to show beside the row.
        QString reason;
        // The row as SheetRowStudents read it, for counting the guesses.
        RowStudent row = {};

        static Outcome success(const RowStudent& row) { return {true, row.studentId, {}, row}; }
        static Outcome failure(const QString& reason) { return {false, {}, reason}; }
    };

    // `samples`: the sample rows of the import's template, which seat nobody.
    explicit StudentLookup(const QList<StudentListItem>& students,
                           const QList<SheetRowStudents::Sample>& samples = {});

    Outcome resolve(const QString& studentNo, const QString& name) const;
    // The student's name as the class list gives it.
    QString nameOf(const QString& studentId) const { return students_.nameOf(studentId); }

private:
    SheetRowStudents students_;
};
