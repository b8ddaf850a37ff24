#pragma once

#include "spreadsheet/NumberedRow.h"
#include "spreadsheet/SheetImportConventions.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// Where an import's header stands. Sheets made by hand put a merged title, a
// date line or a note above it, and grade offices put group titles such as
// "各科成绩" over the subjects in a second header row.
namespace SheetHeaderRow {

// The header is looked for among this many rows from the top.
inline constexpr qsizetype kRowsSearched = 10;

struct Rule {
    // The import's column a header cell names; empty when it names none.
    std::function<QString(const QString& cell)> columnOf;
    // True for the columns of a row that make it the header.
    std::function<bool(const QSet<QString>& columns)> isHeader;
    // Columns of which every data row fills at least one (学号, 姓名 …).
    QStringList rowKeys;
};

// The rule of an import whose columns are `headers` or their `aliases` and
// whose rows name a student by 学号 or 姓名: its header names either of them
// and every one of `needed`.
Rule namingStudents(const SheetImportConventions::AliasTable& aliases, const QStringList& headers,
                    const QStringList& needed);

// The rows from the header on: the first of the first kRowsSearched rows
// that `rule` takes for the header becomes the first row; the rows stay as
// they are when none does. When the row below the header is no data row (its
// key cells are empty or repeat the header's), it is part of the header: its
// cells that name a column replace header cells that name none, such as a
// group title, and it is dropped. Below the header, the lines a printed page
// adds (PrintedPageRows) are dropped too.
QList<NumberedRow> fromHeader(QList<NumberedRow> rows, const Rule& rule);

} // namespace SheetHeaderRow
