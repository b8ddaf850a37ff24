#pragma once

#include "storage/StudentListItem.h"

#include <QList>
#include <QString>

// Whether a scanned text is the code of a student of the current class, as
// the caller's list of students has it. The database is not read.
namespace StudentQRLookup {

struct Result {
    enum class Kind { Student, Invalid, OtherClass, NotInClass };

    Kind kind = Kind::Invalid;
    // The matching student, for Kind::Student.
    StudentListItem student;
};

// Invalid: no student code; OtherClass: another class's code, or no class is
// current; NotInClass: a code of this class whose student is not listed.
Result resolve(const QString& text, const QList<StudentListItem>& students);

} // namespace StudentQRLookup
