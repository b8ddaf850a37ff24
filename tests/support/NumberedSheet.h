#pragma once

#include "spreadsheet/NumberedRow.h"

#include <QList>
#include <QStringList>

// Rows numbered as a spreadsheet program shows them, header first as row 1.
inline QList<NumberedRow> numberedSheet(const QList<QStringList>& rows)
{
    QList<NumberedRow> numbered;
    for (int i = 0; i < rows.size(); ++i) {
        numbered.append({i + 1, rows[i]});
    }
    return numbered;
}
