#pragma once

#include <QString>

// A package's tables and fields in the teacher's words, for the texts that
// name where a value stands: a table with a readable sheet is named as its
// sheet ("06-成绩") and its fields by the sheet's headers ("分数"); the other
// tables by what the program calls them. A table's own id is its record's
// 编号, as the class sheet titles it ("学生编号"); another field without a
// title keeps its own name, as the sheets show it.
namespace BackupTableTitles {

QString table(const QString& table);
QString field(const QString& table, const QString& column);

} // namespace BackupTableTitles
