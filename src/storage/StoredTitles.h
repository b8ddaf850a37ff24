#pragma once

#include "storage/CaseTable.h"
#include "storage/StoredCodes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <type_traits>

// The Chinese titles that forms, sheets and documents show for the cases of
// an enumeration whose StoredCodes rows carry a `title` (UTF-8).

// The row of `value` in the enumeration's table.
template <typename E>
const auto& storedCaseRow(E value)
{
    return rowOf(StoredCodes<E>::table, value);
}

template <typename E>
QString storedTitle(E value)
{
    return QString::fromUtf8(storedCaseRow(value).title);
}

// The case whose title is exactly `title`; nothing for any other text.
template <typename E>
std::optional<E> caseTitled(const QString& title)
{
    using Row = std::remove_cvref_t<decltype(StoredCodes<E>::table[0])>;
    return caseWhere(StoredCodes<E>::table, &Row::title, title);
}

// Every title in picker order.
template <typename E>
QStringList allTitles()
{
    QStringList titles;
    for (const auto& row : StoredCodes<E>::table) {
        titles.append(QString::fromUtf8(row.title));
    }
    return titles;
}
