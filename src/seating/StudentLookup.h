#pragma once

#include "storage/StudentListItem.h"
#include "storage/StudentNumberIndex.h"

#include <QHash>
#include <QList>
#include <QString>

// Finds the class's student an imported seat names: by student number when
// one is given (leading zeros aside, StudentNumberIndex), else by a name only
// one student bears.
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

    explicit StudentLookup(const QList<StudentListItem>& students);

    Outcome resolve(const QString& studentNo, const QString& name) const;
    // A name written beside a number ("01 李明", "李明 2024001"): the student
    // whose number it is when that student bears the name, else by the name.
    Outcome resolveBesideNumber(const QString& name, const QString& number) const;

private:
    // The student with that cleaned number, leading zeros aside.
    const StudentListItem* numbered(const QString& number) const;

    StudentNumberIndex numbers_;
    QHash<QString, StudentListItem> studentsById_;
    QHash<QString, QList<StudentListItem>> studentsByName_;
};
