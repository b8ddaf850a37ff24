#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// How every spreadsheet import finds its columns: by cleaned-up header text,
// through the service's own table of other common wordings.
namespace SheetImportConventions {

// Canonical header to 0-based column. A column headed by the title itself
// beats one headed by another wording of it (学号 beats 学籍号, wherever they
// stand); of two headed alike, the rightmost wins.
using HeaderMap = QHash<QString, int>;
// Cleaned-up header wording to the service's canonical header.
using AliasTable = QHash<QString, QString>;

HeaderMap columnIndex(const QStringList& headerRow, const AliasTable& aliases);

// The canonical header a header cell names through `aliases` when it is one
// of `headers`; empty otherwise.
QString headerOf(const QString& cell, const AliasTable& aliases, const QStringList& headers);

// The trimmed cell under header, or "" when the column is missing or the row
// is too short.
QString value(const QString& header, const QStringList& row, const HeaderMap& map);

// The 1-based sheet row of the data row at index i (the header is row 1).
inline int sheetRowNumber(int dataRowIndex) {
    return dataRowIndex + 2;
}

} // namespace SheetImportConventions
