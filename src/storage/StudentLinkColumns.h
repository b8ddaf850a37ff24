#pragma once

#include <QList>
#include <QString>

// Every column of the schema that names a student, table by table: what has
// to go, or lose the link, when a student is not there. Only some of them
// are declared as foreign keys; the others are kept by their stores.
namespace StudentLinkColumns {

enum class Holds {
    // One student's id.
    oneStudent,
    // Several students' ids, as LinkedStudentIds keeps them.
    studentList,
    // A JSON object whose keys are students' ids (a work log's signatures).
    studentKeyedObject,
};

struct Column {
    QString table;
    QString column;
    Holds holds;
};

const QList<Column>& all();
// The columns of one table, in the order of all().
QList<Column> of(const QString& table);

} // namespace StudentLinkColumns
