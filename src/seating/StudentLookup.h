#pragma once

#include "spreadsheet/SheetRowStudents.h"
#include "storage/StudentListItem.h"

#include <QList>
#include <QString>

// The class's student an imported seat names, as SheetRowStudents tells it,
// with the reason shown beside a seat that names nobody. A 学号 must be a
// student's (leading zeros aside) and agree with the 姓名 beside it; the name
// decides only where no number is given.
class StudentLookup {
public:
    struct Outcome {
        bool found = false;
        // The student's local id when found.
        QString studentId;
        // Why nobody was found, to show beside the row.
        QString reason;

        static Outcome success(const QString& id) { return {true, id, {}}; }
        static Outcome failure(const QString& reason) { return {false, {}, reason}; }
    };

    // `samples`: the sample rows of the import's template, which seat nobody.
    explicit StudentLookup(const QList<StudentListItem>& students,
                           const QList<SheetRowStudents::Sample>& samples = {});

    Outcome resolve(const QString& studentNo, const QString& name) const;

private:
    SheetRowStudents students_;
};
