#pragma once

#include "storage/SheetColumn.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Which spreadsheet a column choice belongs to, with that sheet's built-in
// column catalogue, its default choice and the sample row of its template.
class SheetColumnKind {
public:
    enum Value { Student, Grade };

    constexpr SheetColumnKind(Value value)
        : value_(value)
    {
    }
    constexpr operator Value() const { return value_; }

    // The built-in columns in sheet order.
    const QList<SheetColumn>& catalog() const;
    QStringList catalogIds() const;
    QStringList requiredIds() const;
    // The columns chosen while nothing was ever stored.
    const QStringList& defaultIds() const;
    // Header → sample value for a template's sample row, one per catalogue column.
    QMap<QString, QString> exampleRow() const;
    // The user-defaults key holding the choice.
    QString storageKey() const;

private:
    Value value_;
};
