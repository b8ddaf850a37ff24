#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

// The headings of the student spreadsheet that belong to built-in columns.
namespace StudentSheetHeadings {

// The two columns every sheet names its students by: 学号 and 姓名.
const QString& numberTitle();
const QString& nameTitle();

// A sheet's own alternative headings (heading to column title) together with
// those of the number and name columns (编号, 学籍号, 学生姓名, 名字).
QHash<QString, QString> withNumberAndNameAliases(QHash<QString, QString> own);

// Alternative headings the import accepts, each with the column title it means.
const QList<QPair<QString, QString>>& aliases();

// Column titles and alternative headings together: no custom column may take one.
const QSet<QString>& builtinTitles();

} // namespace StudentSheetHeadings
