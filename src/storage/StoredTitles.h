#pragma once

#include "storage/CaseTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The Chinese titles that forms, sheets and documents show for an
// enumeration's cases. Each enumeration specialises StoredTitles<E> with
// `table`: its cases in picker order, each with its title (UTF-8).
template <typename E>
struct StoredTitles;

template <typename E>
QString storedTitle(E value)
{
    return caseText(StoredTitles<E>::table, value);
}

// The case whose title is exactly `title`; nothing for any other text.
template <typename E>
std::optional<E> caseTitled(const QString& title)
{
    return caseWithText(StoredTitles<E>::table, title);
}

// Every title in picker order.
template <typename E>
QStringList allTitles()
{
    QStringList titles;
    for (const auto& entry : StoredTitles<E>::table) {
        titles.append(QString::fromUtf8(entry.second));
    }
    return titles;
}
