#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

// The headings of the student spreadsheet that belong to built-in columns.
namespace StudentSheetHeadings {

// Alternative headings the import accepts, each with the column title it means.
const QList<QPair<QString, QString>>& aliases();

// Column titles and alternative headings together: no custom column may take one.
const QSet<QString>& builtinTitles();

} // namespace StudentSheetHeadings
