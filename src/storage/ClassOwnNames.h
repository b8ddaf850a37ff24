#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The class's own subjects and exam kinds live in two tables of one shape
// (local_id, owner_user_id, name, created_at); a row's code is a prefix
// followed by its local_id.
struct ClassOwnNameTable {
    QString table;
    QString codePrefix;
};

namespace ClassOwnNames {

// grade_custom_subjects, codes "c:" + id.
const ClassOwnNameTable& subjects();
// grade_custom_exam_kinds, codes "k:" + id.
const ClassOwnNameTable& examKinds();

// The current class's (code, name) pairs, newest first; rows without an id or
// a name are left out. Throws ClassStoreError without a current class.
QList<QPair<QString, QString>> list(const ClassOwnNameTable& table);
// Stores a new row for the current class and returns its code. Throws
// ClassStoreError without a current class, SQLiteError when the insert fails.
QString insert(const ClassOwnNameTable& table, const QString& name);

} // namespace ClassOwnNames
